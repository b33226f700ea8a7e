#pragma once
// A small flag parser. Modules add their flags; a bad flag or value is a usage error (exit 2).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CommandLine {
public:
    /// `apply` gets the value (empty for switches) and returns an error text, empty if fine.
    using Apply = std::function<std::string(const std::string& value)>;

    /// Every program takes --verbose (debug log lines too).
    CommandLine();

    void AddSwitch(const std::string& name, const std::string& help, bool* target);
    void AddString(const std::string& name, const std::string& valueName, const std::string& help,
                   std::string* target);
    void AddInt(const std::string& name, const std::string& valueName, const std::string& help,
                int64_t* target, int64_t min, int64_t max);
    void AddNumber(const std::string& name, const std::string& valueName, const std::string& help,
                   double* target, double min, double max);
    void Add(const std::string& name, const std::string& valueName, const std::string& help, Apply apply);
    /// A second spelling of a flag already added ("-h" for "--help"); shown beside it in the usage.
    void AddAlias(const std::string& alias, const std::string& name);

    /// Returns false with `error` set on an unknown flag, a missing value or a bad value.
    /// A flag given through its alias counts as given under its name.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    bool WasGiven(const std::string& name) const;
    std::string Usage(const std::string& program) const;

private:
    struct Flag {
        std::string name, valueName, help;
        Apply apply;
        std::string alias;
    };
    std::vector<Flag> flags_;
    std::vector<std::string> given_;
};
