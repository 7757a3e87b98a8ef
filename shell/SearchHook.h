// The host's hook of kind 7: the plug-in as a target of the host's search.
#pragma once

#include <PluginIf.h>

enum {
    SEARCH_GROWTH = 64,  // growth step of the result records and their strings
};

LRESULT CALLBACK SearchHook(int code, WPARAM wparam, LPARAM lparam);
