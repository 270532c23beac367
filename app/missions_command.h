#pragma once
// `rotorcity missions generate [--seed N] [--out DIR]` writes the mission definition files of
// every flyable helicopter from the main scene; `rotorcity missions check` reads every shipped
// file as the game does and lists those that would not start a mission (exit 1 when any).
#include <string>
#include <vector>

int RunMissionsCommand(const std::vector<std::string>& args);
