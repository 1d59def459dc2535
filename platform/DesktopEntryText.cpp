// The text of a desktop entry: escaping of its string values, quoting of an Exec argument, and
// finding the Exec value in a file's content.
#include "platform/DesktopEntryText.h"

namespace tarvix {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// Inside the quotes an Exec key reserves the double quote, the backquote, the dollar sign and the
// backslash, which take a backslash, and the per cent sign, which is doubled; an ordinary path is
// simply put between quotes.
std::string QuotedExecArgument(std::string_view path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string EscapeEntryString(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    if (!escaped.empty() && escaped.front() == ' ') escaped.replace(0, 1, "\\s");
    return escaped;
}

std::string UnescapeEntryString(std::string_view stored) {
    std::string text;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '\\' || i + 1 == stored.size()) {
            text += stored[i];
            continue;
        }
        switch (stored[++i]) {
            case 's':
                text += ' ';
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                text += '\\', text += stored[i];
        }
    }
    return text;
}

std::optional<std::string> ExecValue(std::string_view content) {
    bool inEntryGroup = false;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() == '[') {
            inEntryGroup = line == kEntryGroup;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inEntryGroup || equals == std::string_view::npos) continue;
        if (TrimBlanks(line.substr(0, equals)) != "Exec") continue;
        std::string_view stored = line.substr(equals + 1);
        while (!stored.empty() && (stored.front() == ' ' || stored.front() == '\t')) {
            stored.remove_prefix(1);
        }
        return UnescapeEntryString(stored);
    }
    return std::nullopt;
}

}  // namespace tarvix
