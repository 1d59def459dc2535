// The fixed orders of the RDS panel, each written once as a list of fields. A run stands for the
// fields of one family numbered first to last: {Duration, 0, 16} is PD00 … PD16.
#include "app/rds/RdsOrders.h"

namespace tarvix {
namespace {

using enum RdsFamily;

// `last` takes its default from `first`, so {ServiceName, 0} is one field, and {Radiotext} alone
// is number 0 of its family.
struct Run {
    RdsFamily family;
    int first = 0;
    int last = first;
};

// Keeps the runs in the order written and counts upwards within each, both ends included. An order
// that goes down needs separate runs, as {DecoderIdentification, 2} before {DecoderIdentification,
// 0}; a run whose last is below its first adds nothing. Repeated fields are kept.
std::vector<RdsField> Fields(std::initializer_list<Run> runs) {
    std::vector<RdsField> fields;
    for (const Run& run : runs) {
        for (int number = run.first; number <= run.last; ++number) {
            fields.push_back({run.family, number});
        }
    }
    return fields;
}

}  // namespace

// Built on the first call and then shared, so the reference stays valid. RdsPanel::TabOrder looks
// up a control for each field here and throws for one that has none.
const std::vector<RdsTabStop>& RdsTabOrder() {
    static const std::vector<RdsTabStop> order = [] {
        std::vector<RdsTabStop> stops;
        const auto add = [&stops](std::initializer_list<Run> runs) {
            for (const RdsField& field : Fields(runs)) stops.emplace_back(field);
        };
        add({{ServiceName, 0},
             {Radiotext},
             {ProgrammeType},
             {CountryCode},
             {AreaCoverage},
             {ProgrammeReference},
             {TrafficProgramme},
             {MusicSpeech}});
        // The button is the ninth stop, between two groups of fields; this is why the stops are
        // variants and not plain fields.
        stops.emplace_back(UpdateButtonStop{});
        // The focus goes from service name 13 to duration 0, and from duration 13 back to service
        // name 14.
        add({{ServiceName, 1, 13},
             {Duration, 0, 13},
             {ServiceName, 14, 16},
             {Duration, 14, 16},
             {ExtendedCountryCode},
             {TrafficAnnouncement},
             {DecoderIdentification, 2},
             {DecoderIdentification, 0},
             {AlternativeFrequency, 1}});
        return stops;
    }();
    return order;
}

// RestoreTexts looks up each of these 18 fields among the edits, so a list or a fixed item placed
// here would make it throw.
const std::vector<RdsField>& RdsTextRestoreOrder() {
    static const std::vector<RdsField> order = Fields({{ServiceName, 0, 16}, {Radiotext}});
    return order;
}

// Each field must have a list and stand here once: RestoreLists adds the entries at every visit,
// so a repeated field would have them added twice.
const std::vector<RdsField>& RdsListRestoreOrder() {
    static const std::vector<RdsField> order = Fields({{ProgrammeType},
                                                       {CountryCode},
                                                       {AreaCoverage},
                                                       {ExtendedCountryCode},
                                                       {TrafficAnnouncement},
                                                       {DecoderIdentification, 0},
                                                       {DecoderIdentification, 2},
                                                       {Duration, 0, 16},
                                                       {AlternativeFrequency, 1, 7},
                                                       {ProgrammeReference},
                                                       {TrafficProgramme},
                                                       {MusicSpeech}});
    return order;
}

// Every field here needs an item in its table row. AreaCoverage is restored above but is not
// visited here. The count is 40 service names, 40 durations, 8 single fields, 4 of
// DecoderIdentification and 8 of AlternativeFrequency. Upload walks the order twice, first to
// check the lists and then to send.
const std::vector<RdsField>& RdsUploadOrder() {
    static const std::vector<RdsField> order = Fields({{ServiceName, 0, 39},
                                                       {Duration, 0, 39},
                                                       {Radiotext},
                                                       {ProgrammeType},
                                                       {TrafficProgramme},
                                                       {TrafficAnnouncement},
                                                       {MusicSpeech},
                                                       {CountryCode},
                                                       {ExtendedCountryCode},
                                                       {ProgrammeReference},
                                                       {DecoderIdentification, 0, 3},
                                                       {AlternativeFrequency, 0, 7}});
    return order;
}

}  // namespace tarvix
