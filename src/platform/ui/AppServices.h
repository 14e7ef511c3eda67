#pragma once

class SettingsStore;
class Prompts;
class ShellOpen;
class Printers;

/// What the windows need of the program around them. The program entry fills it with the
/// real store and desktop; tests fill it with a temporary store and scripted prompts.
struct AppServices {
    SettingsStore& settings;
    Prompts& prompts;
    ShellOpen& shell;
    Printers& printers;
};
