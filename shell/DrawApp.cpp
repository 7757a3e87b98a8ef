/*
 * A message RunMapShortcut takes skips CWinApp's translation and is not dispatched.
 */
#include "shell/DrawApp.h"

#include "ui/MapShortcuts.h"

BOOL CDrawApp::PreTranslateMessage(MSG* msg) { return RunMapShortcut(*msg) || CWinApp::PreTranslateMessage(msg); }
