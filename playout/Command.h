#pragma once

#include <optional>
#include <string_view>

#include "playout/Item.h"

namespace tarvix::playout {

// The short ASCII commands of rack encoders, one a line: "TEXT=", "RT=" and "RT1=" set the
// radiotext; "TA=", "TP=" take 0 or 1; "PTY=" 0 to 31; "MS=" 1 for music, 0 for speech.
// "PS=", "PI=", "AF=", "ECC=" and "DI=" are refused: the station's identity is the operator's.
//
// Leniency, as rack encoders have it, but never about a value:
//  - the command word is read without regard to case ("text=", "Pty=");
//  - blanks and tabs at both ends of the line and on either side of "=" are ignored, so
//    "TEXT = Artist - Title" is the text "Artist - Title";
//  - a number is decimal digits only, leading zeros allowed ("PTY=07"); "TA=on", "PTY=+7",
//    "PTY=7.0" or an empty number are wrong values, not guessed at.
// A text is UTF-8 where it is valid UTF-8, else the system's code page, and goes to the card as
// the radiotext rule makes it (CardText.h). An empty text clears playout's radiotext, and so
// does one of blanks alone; one of control characters alone is a wrong value.

enum class Answer { Ok, Unknown, WrongValue, Refused, TooLong };

// The answer line, without its line end: "OK", "ERR unknown", "ERR value", "ERR refused",
// "ERR too long".
std::string_view AnswerText(Answer answer);

struct CommandResult {
    Answer answer;
    std::optional<Update> update;  // only with Answer::Ok
};

// One line, without its line end.
CommandResult ReadCommand(std::string_view line);

}  // namespace tarvix::playout
