/*
 * Flattens the sources into one list of paths and puts the silence file, when given, between
 * neighbours. Samples then stand at even indexes and silence at odd ones, which chainRequest()
 * counts on when it marks the silent inputs.
 */
#include "join_order.h"

#include "listfile/list_file.h"

namespace strandle {

namespace {

std::vector<std::string> samplesOf(const std::vector<Source>& sources)
{
    std::vector<std::string> samples;
    for (const Source& source : sources) {
        if (source.kind == Source::Kind::Wav) {
            samples.push_back(source.path);
        } else {
            std::vector<std::string> listed = listfile::read(source.path);
            samples.insert(
                samples.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
        }
    }
    return samples;
}

} // namespace

std::vector<std::string> joinOrder(const std::vector<Source>& sources, const std::optional<std::string>& silence)
{
    std::vector<std::string> samples = samplesOf(sources);
    if (!silence || samples.size() < 2)
        return samples;

    std::vector<std::string> order;
    // Three samples need 3 + 2 = 5 places. The return above ensures at least two samples, so the
    // subtraction cannot wrap.
    order.reserve(samples.size() * 2 - 1);
    for (std::string& sample : samples) {
        if (!order.empty())
            order.push_back(*silence);
        order.push_back(std::move(sample));
    }
    return order;
}

} // namespace strandle
