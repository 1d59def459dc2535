#pragma once

#include <cstdint>

#include "rds/Group.h"
#include "rds/Programme.h"
#include "rds/PsRotation.h"
#include "rds/RadiotextSender.h"

namespace tarvix::rds {

// Turns the programme into the group sequence an RDS encoder sends, one group at a time.
// The schedule repeats every 11 groups (0.96 s): four 0A, one 2A, four 0A, one 2A, one 1A.
// 0A carries the PS, TA, MS, DI and the AF list (method A); a programme without AFs sends 0B
// instead, as IEC 62106 allows. 1A carries the ECC (variant 0), and gives way to 0A while no
// ECC is set. 2A carries the radiotext.
class GroupEncoder {
public:
    Group Next(const Programme& programme);

    // The PS slot of the latest 0A or 0B group, -1 before the first.
    int PsSlot() const { return psSlot_; }

private:
    Group BasicTuning(const Programme& programme);             // 0A or 0B
    Group Radiotext(const Programme& programme);               // 2A
    static Group ExtendedCountry(const Programme& programme);  // 1A

    std::uint64_t sent_ = 0;  // groups sent: the schedule's position and the PS clock
    PsRotation rotation_;
    RadiotextSender radiotext_;
    std::size_t afPair_ = 0;
    int psSlot_ = -1;
};

}  // namespace tarvix::rds
