#pragma once
// Reading back what a systemd unit says, for tests: a setting's value and the words of a line
// of double-quoted words as systemd reads them (systemd.service(5), "Command lines"): C escapes,
// "%%" for "%", and in arguments "$$" for "$".
#include <string>
#include <vector>

namespace sweepora::test {

inline std::vector<std::string> UnitWords(const std::string& line) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] != '"') { // only quoted words are written
            ++i;
            continue;
        }
        std::string word;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char e = line[++i];
                if (e == 'x' && i + 2 < line.size()) {
                    word += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    word += e;
                }
            } else if ((line[i] == '%' || (line[i] == '$' && !words.empty())) &&
                       i + 1 < line.size() && line[i + 1] == line[i]) {
                word += line[i++];
            } else {
                word += line[i];
            }
        }
        ++i;
        words.push_back(word);
    }
    return words;
}

// The value of the first line "name=..." of a unit; "<none>" when there is none.
inline std::string UnitSetting(const std::string& unit, const std::string& name) {
    const std::string key = "\n" + name + "=";
    const auto at = unit.find(key);
    if (at == std::string::npos)
        return "<none>";
    const auto start = at + key.size();
    return unit.substr(start, unit.find('\n', start) - start);
}

} // namespace sweepora::test
