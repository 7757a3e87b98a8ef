// One soak run: the real host with the real Draw.hpl in this process, fed a
// seeded sequence of a person's input (palette buttons, clicks, drags,
// double-clicks, right clicks and the menus' answers, keys, the file
// commands and their dialogs, view changes, the layer list), the drawing
// checked after every event and, at the end, saved and opened again.
//
// Every event is kept as script lines, the answers it needed before it,
// so that a failure can be replayed with `alveron --script`.
#pragma once

#include "HostSession.h"

#include <vplatform/modal_driver.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

struct SoakResult {
    long events = 0;        // events carried out
    long answers = 0;       // questions the person answered
    int layers = 0;         // the drawing at the end: layers and figures in use
    int figures = 0;
    bool modified = false;  // the drawing at the last check held unsaved changes
    std::string finding;    // empty when every check held
    std::vector<std::string> script;  // the events as script lines
};

class SoakRun {
public:
    // Starts the host in a new scratch folder, which becomes the current
    // folder (the file dialogs are answered with names inside it).
    SoakRun(uint64_t seed, const std::string& pluginPath);
    ~SoakRun();

    SoakResult Run(long events);
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    // Runs script lines that are part of the sequence; false (with the
    // finding set) when the host refused them or a check failed.
    bool Do(const std::string& lines);
    // The next event of a person, as script lines; empty when none fits.
    std::string NextEvent();
    std::string Point();
    std::string PointNear(int x, int y, int reach);
    std::string LayerEvent();
    // A click on a control of the palette or the layer list, or the tool
    // button; empty when the person cannot reach it (hidden, covered).
    std::string Control(const char* panel, int id);
    std::string Tool(int tool);
    std::string ViewEvent();
    // The person's answer to a question as it appears, queued for it and
    // kept as an `answer` line; false when the question answers itself.
    bool Answer(const vp::ModalRequest& request, HWND dialog);
    std::string MenuChoice(const std::string& items);
    bool Check();
    bool RedoRestores(const nlohmann::json& before);
    bool SavedDrawingOpensTheSame();
    nlohmann::json Dump();
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    std::ostringstream m_errors;
    HostSession m_host;
    std::filesystem::path m_folder;
    std::filesystem::path m_oldFolder;
    std::mt19937_64 m_random;
    int m_startResult;
    int m_width;  // the map view's client area
    int m_height;
    nlohmann::json m_drawing;  // the last dump
    std::vector<std::string> m_answers;  // given during the event being run
    SoakResult m_result;
};

// The plug-in: Draw.hpl in VELMORA_BIN when that is set, else beside the
// program.
std::string DefaultPluginPath(const char* argv0);
