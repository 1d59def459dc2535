#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "playout/Item.h"

namespace tarvix::playout {

// The text of a now-playing file that a playout system rewrites at each track: UTF-8 with or
// without a byte-order mark, UTF-16 with a byte-order mark (little or big endian), else the
// system's code page. Its lines (ending CR, LF or CR LF), without control characters, trimmed
// of blanks and tabs, joined by " - ": "ARTIST\nTITLE" gives "ARTIST - TITLE". A line without a
// character the card can show is left out: an empty one, a DOS end-of-file mark (0x1A) alone,
// or a title in a script the code page lacks.
std::u16string FileText(std::string_view bytes);

// The template puts fixed text around the file's text:
//  - "%s" stands for the file's text, "%%" for one "%"; any other "%" is itself;
//  - an empty template is "%s", and so is one with more than one "%s" (TemplateProblem), which
//    would only repeat the text the card cuts anyway;
//  - a template without "%s" gets the file's text after it (after a blank, unless it ends in
//    one), so that a template typed without its place holder never hides what the file says;
//  - a template that would leave nothing on the card (blanks, or characters the code page
//    lacks, that push the text past its 64 characters) is left out.
// A file without text (above) clears playout's radiotext whatever the template: a template
// alone would say "Now playing:" about nothing. The result goes to the card as the radiotext rule
// makes it (CardText.h); the file's text is cut to what the card can show before it goes into the
// template, so that no file and no template can make a text larger than the two side by side.
Update NowPlayingUpdate(std::string_view fileBytes, std::u16string_view textTemplate);

// Why a template is not used as it is, for the station; empty when it is.
std::optional<std::string> TemplateProblem(std::u16string_view textTemplate);

}  // namespace tarvix::playout
