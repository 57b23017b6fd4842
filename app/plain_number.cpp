#include "app/plain_number.h"

#include <cctype>

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

CLI::Validator PlainDecimal(bool fraction) {
    auto normalize = [fraction](std::string& text) -> std::string {
        std::size_t signs = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
        std::size_t at = signs;
        while (at < text.size() && IsDigit(text[at])) ++at;
        std::size_t digits = at - signs;
        if (fraction && at < text.size() && text[at] == '.') {
            std::size_t point = at++;
            while (at < text.size() && IsDigit(text[at])) ++at;
            if (at == point + 1) digits = 0; // a point needs digits after it
        }
        if (digits == 0 || at != text.size())
            return "Value " + text + " is not a plain decimal number";
        std::size_t zeros = signs;
        while (zeros + 1 < text.size() && text[zeros] == '0' && IsDigit(text[zeros + 1])) ++zeros;
        text.erase(signs, zeros - signs);
        return {};
    };
    return CLI::Validator(normalize, fraction ? "DECIMAL" : "INTEGER", "plain decimal");
}
