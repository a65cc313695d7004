// Reads JSON text straight into an ordered_json tree, each list and map allocated once at its
// final size, for answers (the menu) large enough that the general parser's growing
// containers and token copies show.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace kv {

// readJsonTree taken in slices: each readSome reads on for about that many bytes of text and
// stops where a value begins, so a caller can let its event loop turn between slices. The text
// must stay in place until the reader is done with it.
class JsonTreeReader {
public:
    enum class Step { More, Done, Refused };

    explicit JsonTreeReader(std::string_view text);
    ~JsonTreeReader();
    JsonTreeReader(const JsonTreeReader&) = delete;
    JsonTreeReader& operator=(const JsonTreeReader&) = delete;

    // Reads on; Done once the whole text is read (the tree is then in take()), Refused where
    // readJsonTree would give none. A slice of 0 bytes still reads one value.
    Step readSome(std::size_t bytes);
    // How much of the text has been read.
    std::size_t bytesRead() const;
    nlohmann::ordered_json take();

private:
    class Walk;
    std::unique_ptr<Walk> m_walk;
};

// The tree nlohmann's parser builds from the same text: the same values of the same kinds (a
// non-negative integer unsigned, a negative one signed, one beyond 64 bits a real), a key met
// twice in one map keeping its first place and its last value, a leading UTF-8 byte order mark
// skipped, a NUL byte after the value ending the text. None wherever that parser refuses the text.
// Nesting deeper than kJsonMaxNesting is refused, as the general decoder refuses it; reading
// never grows the call stack.
std::optional<nlohmann::ordered_json> readJsonTree(std::string_view text);

} // namespace kv
