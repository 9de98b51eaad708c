#pragma once
// The running program as other instances see it: its process and the computer it runs on.
#include <string>

long currentProcess();
// The name of this computer; empty when the system does not give one.
std::string hostName();
// Whether a process of this computer with this id is running. A process that exists but
// belongs to another user counts as running.
bool processAlive(long process);
