// The host's hook of kind 7: the plug-in as a target of the host's search.
#pragma once

#include <PluginIf.h>

enum {
    SEARCH_REGISTER = 1003,
    SEARCH_RUN = 1004,
    SEARCH_RESULT_CODE = 919023,
    SEARCH_GROWTH = 64,
};

LRESULT CALLBACK SearchHook(int code, WPARAM wparam, LPARAM lparam);
