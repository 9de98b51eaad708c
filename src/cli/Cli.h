#pragma once
// The command line's subcommands (list, get, set, check, diff, report, help): they read and
// change an installation's parameter files without windows, without a display and without
// working copies.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit codes: fine, findings or differences, usage or file errors.
constexpr int esitoBene = 0;
constexpr int esitoRilievi = 1;
constexpr int esitoErrore = 2;

bool isSubcommand(std::string_view parola);

// Runs the subcommand that the first argument names, printing on standard output and error;
// nothing when the first argument names none (the windows start instead).
std::optional<int> run(int argc, char** argv);

// One subcommand: argomenti[0] names it. Results go to out, messages to err; both as UTF-8.
int esegui(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err);

} // namespace cli
