// A shared module without the plug-in entry points: the host must refuse
// to load it.
extern "C" __attribute__((visibility("default"))) int NotAPlugin() { return 42; }
