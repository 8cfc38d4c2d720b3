/*
 * Turns a Message into bytes and back through one shared field visitor, which a writer or a reader
 * drives.
 */
#include "packages/netsdk/WireFormat.h"

#include "packages/netsdk/detail/MessageFields.h"
#include "packages/netsdk/detail/WireReader.h"
#include "packages/netsdk/detail/WireWriter.h"

namespace netsdk {

Bytes Encode(const Message& m) {
    detail::WireWriter writer(m.type);
    detail::VisitMessageFields(writer, m);
    return writer.Finish();
}

std::optional<Message> Decode(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < kHeaderSize || size > kMaxMessageSize || data[0] != kWireVersion) {
        return std::nullopt;
    }
    // Low byte first: 0x2C, 0x01 gives 44 + 256 = 300, so the whole message must be 304 bytes.
    const std::size_t payload = static_cast<std::size_t>(data[2]) | (static_cast<std::size_t>(data[3]) << 8);
    if (payload != size - kHeaderSize) {
        return std::nullopt;
    }
    Message m;
    m.type = static_cast<MessageType>(data[1]);
    detail::WireReader reader(data, size);
    // Bytes left over after the last field also make the message malformed.
    if (!detail::VisitMessageFields(reader, m) || !reader.AtEnd()) {
        return std::nullopt;
    }
    return m;
}

} // namespace netsdk
