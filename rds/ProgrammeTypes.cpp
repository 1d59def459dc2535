/*
 * Looks up the display name of a programme type code in a fixed table.
 */
#include "rds/ProgrammeTypes.h"

#include <array>

namespace tarvix::rds {

std::string ProgrammeTypeName(std::uint8_t code) {
    // The position in the list is the code, so the order must stay as it is: 0 gives "Undefined",
    // 10 "Pop music", 31 "Alarm". The size is fixed at 32, so leaving out an entry would still
    // compile: the names after it would move down by one code and the last element would be a null
    // pointer, from which no std::string may be built.
    static constexpr std::array<const char*, 32> kNames{"Undefined",
                                                        "News",
                                                        "Affairs",
                                                        "Info",
                                                        "Sport",
                                                        "Educate",
                                                        "Drama",
                                                        "Culture",
                                                        "Science",
                                                        "Varied",
                                                        "Pop music",
                                                        "Rock music",
                                                        "Easy music",
                                                        "Light music",
                                                        "Classics",
                                                        "Other music",
                                                        "Weather",
                                                        "Finance",
                                                        "Childrens program",
                                                        "Social Affairs",
                                                        "Religion",
                                                        "Phone In",
                                                        "Travel",
                                                        "Leisure",
                                                        "Jazz music",
                                                        "Country music",
                                                        "National music",
                                                        "Oldies music",
                                                        "Folk music",
                                                        "Documentaries",
                                                        "Alarm test",
                                                        "Alarm"};
    // The bound is checked before the table is read, since a uint8_t goes up to 255: 31 is the
    // last code with a name, and 32 already gives the empty string.
    return code < kNames.size() ? kNames[code] : "";
}

}  // namespace tarvix::rds
