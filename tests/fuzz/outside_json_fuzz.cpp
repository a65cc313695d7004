// Every decoder of JSON from outside over one arbitrary value put where each one reads it: the
// answer envelopes of both back ends, the texts inside them, the real-time packets, the place
// search, a printer record and the preferences file. A value nested deeper than the bound is
// refused by all of them, and whatever one of them keeps can be copied and printed.
#include "foundation/api.h"
#include "foundation/api_response.h"
#include "foundation/diagnostic_text.h"
#include "foundation/json_decode.h"
#include "foundation/new_api_reponse.h"
#include "foundation/preferences_store.h"
#include "foundation/socket_io_packet.h"
#include "foundation/stock_records.h"
#include "fuzz_support.h"
#include "printing/printer_record.h"
#include "signup/place_search.h"
#include "support/outside_json_inputs.h"

#include <cstdint>

using namespace kv;
using Json = nlohmann::ordered_json;

namespace {

// Copies and prints what a decoder kept: both recurse once a level, so a value that got past
// the bound too deep would overflow the stack here.
void handle(const Json& value) {
    const Json copy = value;
    KV_FUZZ_CHECK(copy == value);
    (void)copy.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

KV_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace in = kvtest::outside;
    const QByteArray value(reinterpret_cast<const char*>(data), qsizetype(size));
    // The decoders' own shapes only add levels around the value (a value that closes one of
    // them early is no JSON once the rest follows), so past the bound on its own means refused.
    const bool tooDeep =
        jsonNestingDepth(std::string_view(value.constData(), std::size_t(value.size()))) >
        kJsonMaxNesting;

    const auto bounded = decodeJson(value);
    KV_FUZZ_CHECK(!(tooDeep && bounded));
    if (bounded) handle(*bounded);
    KV_FUZZ_CHECK(!(tooDeep && !decodeJsonOrDiscarded(value).is_discarded()));

    const auto first = apiResponseFromJson(in::firstEnvelope(value));
    KV_FUZZ_CHECK(!(tooDeep && first));
    if (first) handle(first->toJson());
    const auto second = newApiReponseFromJson(in::secondEnvelope(value));
    KV_FUZZ_CHECK(!(tooDeep && second));
    if (second) handle(second->toJson());

    const auto orderList = onlineOrderListOf(in::onlineOrdersAnswer(value));
    KV_FUZZ_CHECK(!(tooDeep && orderList));
    if (orderList) handle(*orderList);
    const auto stock = StockRow::listFromData(in::stockData(value));
    KV_FUZZ_CHECK(!(tooDeep && stock));
    if (stock) handle(*stock);

    const auto event = SocketIoPacket::parseSocket(in::orderEvent(value));
    KV_FUZZ_CHECK(!(tooDeep && event));
    if (event && event->data) {
        handle(*event->data);
        (void)jsonSummary(event->data->size() > 1 ? event->data->at(1) : Json());
    }
    const auto open = SocketIoPacket::parseOpen(in::handshake(value));
    KV_FUZZ_CHECK(!(tooDeep && open));

    const auto places = place_search::suggestionsOf(in::placesAnswer(value));
    KV_FUZZ_CHECK(!(tooDeep && places));
    if (places)
        for (const PlaceSuggestion& place : *places)
            handle(place.json);
    const auto printer = PrinterRecord::fromText(in::printerEntry(value));
    KV_FUZZ_CHECK(!(tooDeep && printer));
    if (printer) handle(printer->toJson());

    // The path is never opened: loading an image does not touch the file.
    PreferencesStore store(QStringLiteral("/nonexistent/kv-fuzz/preferences.json"));
    const bool loaded = store.loadImage(in::preferencesFile(value));
    KV_FUZZ_CHECK(!(tooDeep && loaded));
    if (loaded) handle(store.rawValue(QStringLiteral("x")));
    return 0;
}
