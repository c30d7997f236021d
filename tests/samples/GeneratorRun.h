#pragma once
// Runs the sample generator as the build and the benchmarks do: as a program, with its usage.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The folder in double quotes, for a command line.
inline std::string Quoted(const std::filesystem::path& path)
{
    std::string quoted(1, '"');
    quoted += path.string();
    quoted += '"';
    return quoted;
}

// The generator's exit code (-1 when it did not exit normally).
inline int RunGenerator(const std::string& arguments)
{
    const std::string command = Quoted(ZANRET_SAMPLES_GENERATOR) + " " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the generator wrote on its standard error, run with the environment changes first (as `env`
// takes them).
inline std::string GeneratorErrors(const std::string& environment, const std::string& arguments)
{
    const std::string command =
        "env " + environment + " " + Quoted(ZANRET_SAMPLES_GENERATOR) + " " + arguments + " 2>&1 >/dev/null";
    std::string errors;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "could not run the generator";
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        errors += buffer;
    pclose(pipe);
    return errors;
}
