/*
 * Builds the dossier by reading the store's tags first and then its records once, which yields the
 * period, the technicians, the references and each tag's latest record together. Setting events
 * come last, so their technicians follow those of the records.
 */
#include "project/dossier.h"

#include <algorithm>
#include <unordered_map>

namespace cx7::project {

namespace {

template <typename T>
void AddOnce(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

Dossier MakeDossier(ProjectStore& store, TSprache language, const RecordTime& now)
{
    Dossier d;
    d.made = now;
    d.header = store.Header();
    d.language = language;
    d.events = store.Events();
    std::unordered_map<std::string, std::size_t> byKey;
    for (StoredTag& tag : store.Tags(TagDetail::Summary)) {
        ++d.counts[static_cast<std::size_t>(tag.summary.status)];
        // The index is taken before the push_back below, so it is the new tag's own; emplace keeps
        // the first tag when two share a key.
        byKey.emplace(TagKey(tag.data.tag), d.tags.size());
        d.tags.push_back({std::move(tag), std::nullopt});
    }
    // Oldest first: each tag's last one is its latest, and "first seen" holds.
    for (StoredRecord& record : store.Records("")) {
        const std::string date = IsoDate(record.record.time.date);
        // ISO dates compare as text in calendar order.
        if (d.firstDate.empty() || date < d.firstDate) d.firstDate = date;
        if (date > d.lastDate) d.lastDate = date;
        const Traceability& t = record.record.trace;
        if (!t.technician.empty()) AddOnce(d.technicians, t.technician);
        if (!t.referenceModel.empty() || !t.referenceSerial.empty() || t.referenceDue)
            AddOnce(d.references, ReferenceInstrument{t.referenceModel, t.referenceSerial, t.referenceDue});
        const auto at = byKey.find(TagKey(record.tag));
        // Later records overwrite earlier ones. The move empties record, and t refers into it, so
        // this must stay the last use.
        if (at != byKey.end()) d.tags[at->second].latest = std::move(record);
    }
    for (const SettingEvent& e : store.SettingEvents())
        if (!e.technician.empty()) AddOnce(d.technicians, e.technician);
    return d;
}

}  // namespace cx7::project
