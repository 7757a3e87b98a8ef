// alveron.exe: the Alveron host on Windows. Everything but this lives in
// PluginIf.dll (host/win32/HostEntry.cpp).
extern "C" __declspec(dllimport) int AlveronMain(int argc, char** argv);

int main(int argc, char** argv) { return AlveronMain(argc, argv); }
