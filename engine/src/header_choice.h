// Which format the joined file's header states.
#pragma once

namespace splicor {

enum class HeaderChoice {
    Fixed, // the fixed 44-byte PCM header, whatever the inputs hold
    First, // the first input's "fmt " chunk as it stands
};

} // namespace splicor
