// The RDS panel's fields, each declared once: its control, the label beside it, its setting
// with the default, its option list, and the item the upload makes of it. The item names and
// the value encodings come from the card's vocabulary, which the encoder reads them with, so
// that the panel cannot send what the encoder would ignore.
#include "app/rds/RdsFieldTable.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/Branding.h"
#include "app/logic/RdsOptionLists.h"
#include "rds/Vocabulary.h"

namespace tarvix {
namespace {

using enum RdsFamily;

// Both the text a grid name is created with and the default of its setting, so the two cannot
// drift apart.
constexpr const char* kNameWhenCreated = "PC RADIO";

// The programme-service grid, one row per slot: the names of its controls. Their places follow
// from the row.
struct GridRow {
    const char* nameLabel;
    const char* nameEdit;
    const char* durationLabel;
    const char* durationList;
};
// The index is the slot number, so the order of the rows matters. The control names cannot be
// computed from it: slot 0 has VrStrEdit1 but slot 1 has VrStrEdit3, as VrStrEdit2 is the
// radiotext, and the label numbers jump from Label21 to Label36 after slot 13. The size is tied to
// kEditedPsSlots: a row too many does not compile, but a row too few would leave null names at the
// end.
constexpr std::array<GridRow, rds::kEditedPsSlots> kGrid{{
    {"Label1", "VrStrEdit1", "Label22", "ComboBox7"},
    {"Label8", "VrStrEdit3", "Label23", "ComboBox8"},
    {"Label9", "VrStrEdit4", "Label24", "ComboBox9"},
    {"Label10", "VrStrEdit5", "Label25", "ComboBox10"},
    {"Label11", "VrStrEdit6", "Label26", "ComboBox11"},
    {"Label12", "VrStrEdit7", "Label27", "ComboBox12"},
    {"Label14", "VrStrEdit8", "Label28", "ComboBox13"},
    {"Label15", "VrStrEdit9", "Label29", "ComboBox14"},
    {"Label16", "VrStrEdit10", "Label30", "ComboBox15"},
    {"Label17", "VrStrEdit11", "Label31", "ComboBox16"},
    {"Label18", "VrStrEdit12", "Label32", "ComboBox17"},
    {"Label19", "VrStrEdit13", "Label33", "ComboBox18"},
    {"Label20", "VrStrEdit14", "Label34", "ComboBox19"},
    {"Label21", "VrStrEdit15", "Label35", "ComboBox20"},
    {"Label36", "VrStrEdit16", "Label49", "ComboBox21"},
    {"Label37", "VrStrEdit17", "Label50", "ComboBox22"},
    {"Label38", "VrStrEdit18", "Label51", "ComboBox23"},
}};

// The alternative-frequency labels, AF1 to AF7; the lists are ComboBox28 to ComboBox34.
constexpr std::array kAlternativeFrequencyLabels{"Label43", "Label44", "Label45", "Label46",
                                                 "Label47", "Label48", "Label52"};

// Builds an item from one of the vocabulary's string_view names; the std::string is spelled out
// because that conversion is explicit. Callers here leave the timing at BeforeSend, while the
// grid's items ask for AfterSend and are built without this function.
RdsItem ItemNamed(std::string_view name, std::string caption,
                  CaptionTiming timing = CaptionTiming::BeforeSend) {
    return {std::string(name), std::move(caption), timing};
}

// Adds two rows per slot, the name and then its duration, so slot k lands at places 2k and 2k + 1
// of the table as long as BuildTable() calls this first.
void AddGrid(std::vector<RdsFieldRow>& rows) {
    for (int k = 0; k < rds::kEditedPsSlots; ++k) {
        const GridRow& row = kGrid[static_cast<std::size_t>(k)];
        // Slot 0 stands at 144 and slot 16 at 400. The step equals the height of the name edits,
        // so they touch without a gap and the last one ends at 416, above the lower block, which
        // begins at 428.
        const int y = 144 + 16 * k;
        // The panel's own names for the slot (label, setting and caption) are its items' names.
        const std::string name = rds::PsItem(k);
        const std::string duration = rds::DurationItem(k);
        // For slot 3 the name is "PS03": the label reads "PS03:", and the value is stored under
        // the setting "PS03". A change to what rds::PsItem() returns would therefore also change
        // the setting's key, and values stored under the old key would no longer be found.
        rows.push_back({{ServiceName, k},
                        RdsTextField{.control = row.nameEdit,
                                     .place = {56, y, 89, 16},
                                     .maxLength = static_cast<int>(rds::kPsLength),
                                     .createdText = kNameWhenCreated,
                                     .label = {row.nameLabel, name + ":", {16, y, 35, 13}},
                                     .setting = name,
                                     .defaultText = kNameWhenCreated,
                                     .item = {rds::PsItem(k), name, CaptionTiming::AfterSend}}});
        // The list starts 4 pixels above its label so that their texts line up. At 21 pixels high
        // in steps of 16, neighbouring lists overlap by 5: slot 0 covers 140 to 161, and slot 1
        // begins at 156. EncodedIndex carries the vocabulary function that makes the sent value
        // from the chosen index.
        rows.push_back({{Duration, k},
                        RdsListField{.control = row.durationList,
                                     .place = {192, y - 4, 33, 21},
                                     .label = {row.durationLabel, duration + ":", {152, y, 36, 13}},
                                     .setting = duration,
                                     .defaultIndex = 1,
                                     .entries = DurationEntries,
                                     .item = RdsListItem{
                                         {rds::DurationItem(k), duration, CaptionTiming::AfterSend},
                                         EncodedIndex{rds::DurationValue}}}});
    }
}

// The first alternative frequency is chosen; the other six lists are fixed, and the upload
// sends a filler in their place.
void AddAlternativeFrequencies(std::vector<RdsFieldRow>& rows) {
    // Counts from 1 because item 0 is the count of frequencies, which AddFixedItems() adds. The
    // label array is read at k - 1 without a bounds check, so kAlternativeFrequencies must not
    // exceed its seven entries.
    for (int k = 1; k <= rds::kAlternativeFrequencies; ++k) {
        const std::string name = "AF" + std::to_string(k);
        // The first list is at 244 and the seventh at 388, 24 pixels apart; each label sits 4
        // pixels below the top of its list.
        const RdsPlace place{288, 220 + 24 * k, 65, 21};
        const RdsLabel label{kAlternativeFrequencyLabels[static_cast<std::size_t>(k - 1)],
                             name + ":",
                             {256, 224 + 24 * k, 27, 13}};
        const std::string list = "ComboBox" + std::to_string(27 + k);
        if (k == 1) {
            rows.push_back(
                {{AlternativeFrequency, k},
                 RdsListField{.control = list,
                              .place = place,
                              .label = label,
                              .setting = name,
                              .defaultIndex = 1,
                              .entries = AlternativeFrequencyEntries,
                              .item = RdsListItem{{rds::AfItem(k), name},
                                                  EncodedIndex{rds::AlternativeFrequencyValue}}}});
        } else {
            // The list is disabled, has no setting to be stored under, and carries a FixedValue,
            // so what is sent does not depend on an index. The row is still needed: it gives the
            // panel its control and the upload its item for this number.
            rows.push_back({{AlternativeFrequency, k},
                            RdsListField{.control = list,
                                         .place = place,
                                         .enabled = false,
                                         .label = label,
                                         .setting = std::nullopt,
                                         .defaultIndex = 0,
                                         .entries = FixedAlternativeFrequencyEntries,
                                         .item = RdsListItem{{rds::AfItem(k), name},
                                                             FixedValue{rds::AfFillerValue()}}}});
        }
    }
}

// The lower block: each label with its list on the same line, the list 4 pixels higher.
void AddLowerBlock(std::vector<RdsFieldRow>& rows) {
    // One item carries two fields: its value is made from this list's index together with that of
    // the AreaCoverage list. The {AreaCoverage} named here has number 0 and must match the key of
    // that field's own row below.
    rows.push_back({{CountryCode},
                    RdsListField{.control = "ComboBox2",
                                 .place = {136, 428, 49, 21},
                                 .label = {"Label39", "Country Code:", {16, 432, 81, 13}},
                                 .setting = "PIC",
                                 .defaultIndex = 1,
                                 .entries = CountryCodeEntries,
                                 .item = RdsListItem{
                                     ItemNamed(rds::kCountryAreaItem, "CCAC"),
                                     EncodedWithIndexOf{{AreaCoverage}, rds::CountryAreaValue}}}});
    rows.push_back({{ExtendedCountryCode},
                    RdsListField{.control = "ComboBox24",
                                 .place = {136, 452, 49, 21},
                                 .label = {"Label4", "ECC (country):", {16, 456, 83, 13}},
                                 .setting = "ECC",
                                 .defaultIndex = 1,
                                 .entries = ExtendedCountryCodeEntries,
                                 .item = RdsListItem{ItemNamed(rds::kExtendedCountryItem, "ECC"),
                                                     EncodedIndex{rds::ExtendedCountryValue}}}});
    // The only list in this table that sets editable; the others keep the default of RdsListField.
    rows.push_back({{ProgrammeType},
                    RdsListField{.control = "ComboBox1",
                                 .place = {80, 476, 105, 21},
                                 .editable = false,
                                 .label = {"Label3", "PTY:", {16, 480, 29, 13}},
                                 .setting = "PTY",
                                 .defaultIndex = 1,
                                 .entries = ProgrammeTypeEntries,
                                 .item = RdsListItem{ItemNamed(rds::kProgrammeTypeItem, "PTY"),
                                                     EncodedIndex{rds::ProgrammeTypeValue}}}});
    // Setting, caption and item name are three separate names here, "PIP", "ProgRef" and the
    // vocabulary's constant. In the grid they are all the same, so renaming one there touches the
    // others, and here it does not.
    rows.push_back(
        {{ProgrammeReference},
         RdsListField{.control = "ComboBox4",
                      .place = {136, 500, 49, 21},
                      .label = {"Label5", "Program reference:", {16, 504, 109, 13}},
                      .setting = "PIP",
                      .defaultIndex = 1,
                      .entries = ProgrammeReferenceEntries,
                      .item = RdsListItem{ItemNamed(rds::kProgrammeReferenceItem, "ProgRef"),
                                          EncodedIndex{rds::ProgrammeReferenceValue}}}});
    // The choice has a setting of its own but no item. Giving it one would send the area a second
    // time, beside the value that the country code's row already builds from it.
    rows.push_back({{AreaCoverage},
                    RdsListField{.control = "ComboBox3",
                                 .place = {136, 524, 49, 21},
                                 .label = {"Label13", "Area coverage:", {16, 528, 88, 13}},
                                 .setting = "PIA",
                                 .defaultIndex = 4,
                                 .entries = AreaCoverageEntries,
                                 .item = std::nullopt}});  // sent within "CCAC"
    // The first of five lists that share FlagEntries and rds::FlagValue: TP, TA, DID2, DID0 and
    // MS. The order of the entries and the encoding have to agree, and a change to either reaches
    // all five.
    rows.push_back({{TrafficProgramme},
                    RdsListField{.control = "ComboBox5",
                                 .place = {312, 428, 41, 21},
                                 .label = {"Label7", "Traffic Program:", {216, 432, 92, 13}},
                                 .setting = "TP",
                                 .defaultIndex = 1,
                                 .entries = FlagEntries,
                                 .item = RdsListItem{ItemNamed(rds::kTrafficProgrammeItem, "TP"),
                                                     EncodedIndex{rds::FlagValue}}}});
    rows.push_back({{TrafficAnnouncement},
                    RdsListField{.control = "ComboBox25",
                                 .place = {312, 452, 41, 21},
                                 .label = {"Label40", "Traffic Announ.:", {216, 456, 93, 13}},
                                 .setting = "TA",
                                 .defaultIndex = 1,
                                 .entries = FlagEntries,
                                 .item = RdsListItem{ItemNamed(rds::kTrafficAnnouncementItem, "TA"),
                                                     EncodedIndex{rds::FlagValue}}}});
    // The number stands twice, in the field's key and in DecoderIdItem(), and both must be the
    // same. Numbers 2 and 0 are chosen here, 1 and 3 are added by AddFixedItems(), so each of the
    // four occurs once.
    rows.push_back({{DecoderIdentification, 2},
                    RdsListField{.control = "ComboBox26",
                                 .place = {312, 476, 41, 21},
                                 .label = {"Label41", "Compression:", {216, 480, 76, 13}},
                                 .setting = "DID2",
                                 .defaultIndex = 1,
                                 .entries = FlagEntries,
                                 .item = RdsListItem{{rds::DecoderIdItem(2), "Did2"},
                                                     EncodedIndex{rds::FlagValue}}}});
    // Number 0 follows number 2 because the rows go down the panel, from 476 to 500, not by
    // number. Find a row by its field, not by counting.
    rows.push_back({{DecoderIdentification, 0},
                    RdsListField{.control = "ComboBox27",
                                 .place = {312, 500, 41, 21},
                                 .label = {"Label42", "Mono/Stereo:", {216, 504, 79, 13}},
                                 .setting = "DID0",
                                 .defaultIndex = 1,
                                 .entries = FlagEntries,
                                 .item = RdsListItem{{rds::DecoderIdItem(0), "Did0"},
                                                     EncodedIndex{rds::FlagValue}}}});
    rows.push_back({{MusicSpeech},
                    RdsListField{.control = "ComboBox6",
                                 .place = {312, 524, 41, 21},
                                 .label = {"Label6", "Music/speech:", {216, 528, 85, 13}},
                                 .setting = "MS",
                                 .defaultIndex = 1,
                                 .entries = FlagEntries,
                                 .item = RdsListItem{ItemNamed(rds::kMusicSpeechItem, "MS"),
                                                     EncodedIndex{rds::FlagValue}}}});
    // Unlike in the grid, the created text and the setting's default come from two places, so
    // changing one leaves the other as it was. The length limit comes from the vocabulary, as the
    // grid's does.
    rows.push_back({{Radiotext},
                    RdsTextField{.control = "VrStrEdit2",
                                 .place = {40, 560, 329, 16},
                                 .maxLength = static_cast<int>(rds::kRadiotextLength),
                                 .createdText = "PC RADIO, NON-STOP LATEST HITS!",
                                 .label = {"Label2", "RT:", {16, 560, 22, 13}},
                                 .setting = "RT",
                                 .defaultText = kDefaultRadiotext,
                                 .item = ItemNamed(rds::kRadiotextItem, "RT")}});
}

// What the upload sends beside the panel's fields: the slots the operator does not edit, two
// decoder-identification flags, and the count of alternative frequencies.
void AddFixedItems(std::vector<RdsFieldRow>& rows) {
    // Starts where AddGrid() stops, so no slot is left out or added twice: with 17 edited slots of
    // 40, these are 17 to 39. With no control to take a caption from, the item's name serves as
    // both.
    for (int n = rds::kEditedPsSlots; n < rds::kPsSlots; ++n) {
        rows.push_back(
            {{ServiceName, n},
             RdsFixedItem{{rds::PsItem(n), rds::PsItem(n)}, std::string(rds::kUnusedPsName)}});
    }
    // A second loop, so that all the fixed durations follow all the fixed names; joining the two
    // loops would change the order of the table.
    for (int n = rds::kEditedPsSlots; n < rds::kPsSlots; ++n) {
        rows.push_back({{Duration, n},
                        RdsFixedItem{{rds::DurationItem(n), rds::DurationItem(n)},
                                     std::string(rds::kUnusedDuration)}});
    }
    // The argument is an index, as the flag lists pass it, so both fixed flags are sent with the
    // value that a flag list gives at its default index 1.
    rows.push_back({{DecoderIdentification, 1},
                    RdsFixedItem{{rds::DecoderIdItem(1), "Did1"}, rds::FlagValue(1)}});
    rows.push_back({{DecoderIdentification, 3},
                    RdsFixedItem{{rds::DecoderIdItem(3), "Did3"}, rds::FlagValue(1)}});
    // Only the first alternative frequency is chosen; the others go as fillers.
    rows.push_back(
        {{AlternativeFrequency, 0}, RdsFixedItem{{rds::AfItem(0), "AF0"}, rds::AfCountValue(1)}});
}

// The order of these calls is the order of the table. With 17 edited slots of 40 and 7 alternative
// frequencies it holds 34 + 7 + 11 + 49 = 101 rows.
std::vector<RdsFieldRow> BuildTable() {
    std::vector<RdsFieldRow> rows;
    AddGrid(rows);
    AddAlternativeFrequencies(rows);
    AddLowerBlock(rows);
    AddFixedItems(rows);
    return rows;
}

}  // namespace

const std::vector<RdsFieldRow>& RdsFieldTable() {
    // Built at the first call and constant from then on, so references and pointers to its rows
    // stay valid while the program runs. RdsFieldRowOf() depends on that, since a vector that grew
    // could move its rows.
    static const std::vector<RdsFieldRow> table = BuildTable();
    return table;
}

const RdsFieldRow& RdsFieldRowOf(RdsField field) {
    // Built once from the finished table and holding pointers into it, not copies. Keys are
    // ordered by family and then by number. emplace() keeps the first of two rows with the same
    // field, so a duplicate would stay in the table but never be found here.
    static const std::map<RdsField, const RdsFieldRow*> byField = [] {
        std::map<RdsField, const RdsFieldRow*> rows;
        for (const RdsFieldRow& row : RdsFieldTable()) rows.emplace(row.field, &row);
        return rows;
    }();
    // {ServiceName, 3} gives the row of "PS03". A field without a row, such as {ServiceName, 40},
    // makes at() throw std::out_of_range.
    return *byField.at(field);
}

}  // namespace tarvix
