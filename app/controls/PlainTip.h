#pragma once

#include <QString>

namespace tarvix {

// A tip that the toolkit shows as the very characters of `text`. Its tooltips take a text
// that looks like markup for markup, so a text from outside ("<u>ROCK", "<img src=...>")
// would be rendered, and the files it names loaded; this is markup that shows `text` as it
// is, blanks and all.
QString PlainTip(const QString& text);

}  // namespace tarvix
