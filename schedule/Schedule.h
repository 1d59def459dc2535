#pragma once

// The weekly schedule of what the air says when, for stations without playout automation: the
// radiotext, PTY, TA, TP and MS by the wall clock, and PLAYOUT=OFF to hold playout's values back
// for a while. No toolkit and no timer: the window owns those and calls in.
//
// Use:
//  1. ReadSchedule(text, minimum radiotext hold) when the stored text changes: a schedule, or
//     every error by line for the operator (then keep the schedule you had).
//  2. StateAt(schedule, now, MachineLocalTime()) for what is in effect: each setting's value,
//     the line it comes from and since when. Apply it at start and after each change; nothing is
//     an event, so a start in the middle of a window gives that window's values.
//  3. NextChange(schedule, now, zone) for the one timer: when it fires, take StateAt again and
//     ask for the next change. Call both again when the system's time or zone changes.
//  4. ChangesWithin(schedule, now, 24 h, zone) and Caption() for the list of what comes.
// Every call takes the instant and the zone, so tests choose both.

#include "schedule/Changes.h"  // IWYU pragma: export
#include "schedule/Entry.h"    // IWYU pragma: export
#include "schedule/Reader.h"   // IWYU pragma: export
#include "schedule/State.h"    // IWYU pragma: export
