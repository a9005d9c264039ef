// libFuzzer target for the settings file's text and values: any bytes must
// read without undefined behaviour; what reads as settings must be written
// so that it reads back the same; a number read must write back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ini_text.h"
#include "settings/settings_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<platform::IniValues> values = platform::ParseIni(text)) {
        if (platform::ParseIni(platform::FormatIni(*values)) != values)
            std::abort();
        for (const auto& [key, value] : *values) {
            if (const std::optional<int> number = platform::ParseWholeNumber(value))
                if (platform::ParseWholeNumber(std::to_string(*number)) != number)
                    std::abort();
            const int tabSize = platform::UsableTabSize(platform::ReadNumberSetting(value, 2));
            if (tabSize < 0 || tabSize > platform::kWidestTabSize)
                std::abort();
        }
    }
    if (const std::optional<int> number = platform::ParseWholeNumber(text)) {
        const int font = platform::UsableFontSize(*number, 100);
        if (font < 1 || font > 100)
            std::abort();
    }
    return 0;
}
