#pragma once
// What the program takes from the system it runs on besides its files: its arguments, the console
// it prints on, its environment and the system's own folder; and the running program as other
// instances see it, its process and the computer it runs on. One implementation per system
// (ProcessPosix.cpp, ProcessWindows.cpp).
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace process {

// The arguments after the program's name, in UTF-8 (Windows hands them over in UTF-16).
std::vector<std::string> arguments(int argc, char** argv);
// What the program prints in UTF-8 shows as such (Windows' console has a code page of its own).
void useUtf8Console();
// The local time of day (the C library's own call is not safe with threads, and its safe form
// differs from system to system).
std::tm localTime(std::time_t time);
// An environment variable naming a path; nullopt when it is unset or empty.
std::optional<std::filesystem::path> environmentPath(const char* name);
// The system folder when nothing else is chosen: the Windows folder on Windows; elsewhere a
// folder "vantor" under the user's configuration folder.
std::filesystem::path defaultSystemFolder();

long currentProcess();
// The name of this computer; empty when the system does not give one.
std::string hostName();
// Whether a process of this computer with this id is running. A process that exists but
// belongs to another user counts as running.
bool processAlive(long process);

} // namespace process
