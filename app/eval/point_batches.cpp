#include "app/eval/point_batches.h"

#include "app/base/app_error.h"

#include <cstddef>

namespace {

// About 13,000 points: enough to make handing a batch to a thread cheap, few enough that a
// million points make some 70 batches, which even out among the threads however busy each
// core is; memory stays small whatever the input's length.
constexpr std::size_t BATCH_BYTES = std::size_t{1} << 17;
static_assert(BATCH_BYTES > MAX_POINT_LINE, "a batch must hold a whole line");

} // namespace

PointBatches::PointBatches(std::istream& in, std::string name, bool interactive)
    : in(in), name(name), interactive(interactive), lines(in, std::move(name)) {}

bool PointBatches::Next(std::string& text) {
    text.swap(carry);
    carry.clear();
    if (interactive) {
        std::string line;
        if (!lines.Next(line)) return false;
        text = line + '\n';
        return true;
    }
    const std::size_t kept = text.size();
    text.resize(kept + BATCH_BYTES);
    in.read(text.data() + kept, static_cast<std::streamsize>(BATCH_BYTES));
    text.resize(kept + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw AppError(name, "cannot read the points");
    if (text.empty()) return false;
    const std::size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string::npos) {
        // No break in more than a line may hold, or the input's last line without one.
        if (text.size() > MAX_POINT_LINE + 1) text.resize(MAX_POINT_LINE + 1);
        text += '\n';
        return true;
    }
    carry.assign(text, lastBreak + 1);
    text.resize(lastBreak + 1);
    return true;
}
