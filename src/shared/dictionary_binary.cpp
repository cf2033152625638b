// The binary form: a header, then a value as a type byte and its payload.

#include "host/stream_transfer.h"
#include "shared/dictionary_files.h"

namespace brod {
namespace {

/// The magic, and the major and minor version.
constexpr std::string_view kHeader("BRDict\1\0", 8);

bool WriteBinaryValue(const ObjectPtr& value, ITWStream& stream, int depth);

bool WriteEntries(const Object& dictionary, ITWStream& stream, int depth) {
  const std::vector<WideString> keys = dictionary.GetKeys();
  WriteInteger(stream, static_cast<std::int32_t>(keys.size()));
  for (const WideString& key : keys) {
    WriteString(stream, key);
    if (!WriteBinaryValue(dictionary.Get(key), stream, depth + 1)) return false;
  }
  return true;
}

bool WriteElements(const std::vector<ObjectPtr>& elements, ITWStream& stream, int depth) {
  WriteInteger(stream, static_cast<std::int32_t>(elements.size()));
  for (const ObjectPtr& element : elements) {
    if (!WriteBinaryValue(element, stream, depth + 1)) return false;
  }
  return true;
}

template <class Value, class Write>
bool WriteLeaf(ITWStream& stream, const std::optional<Value>& value, Write write) {
  if (value) write(stream, *value);
  return value.has_value();
}

bool WriteBinaryValue(const ObjectPtr& value, ITWStream& stream, int depth) {
  if (!value || depth > kMaxDictionaryDepth || stream.Failed()) return false;
  WriteInteger(stream, static_cast<std::uint8_t>(value->GetType()));
  switch (value->GetType()) {
    case ObjectType::kBoolean:
      return WriteLeaf(stream, value->GetBoolean(), WriteBoolean);
    case ObjectType::kInteger:
      return WriteLeaf(stream, value->GetInteger(), WriteInteger<std::int32_t>);
    case ObjectType::kLongInteger:
      return WriteLeaf(stream, value->GetLongInteger(), WriteInteger<std::int64_t>);
    case ObjectType::kReal:
      return WriteLeaf(stream, value->GetReal(), WriteReal);
    case ObjectType::kString:
      return WriteLeaf(stream, value->GetString(), WriteString);
    case ObjectType::kFile:
      return WriteLeaf(stream, value->GetFile(), WriteFileReference);
    case ObjectType::kDate:
      return WriteLeaf(stream, value->GetDate(), WriteTime);
    case ObjectType::kDictionary:
      return WriteEntries(*value, stream, depth);
    case ObjectType::kArray:
      return WriteElements(GetArrayElements(value), stream, depth);
  }
  return false;
}

/// Containers grow with the values that really follow, never with what their count claims.
class BinaryReader {
 public:
  explicit BinaryReader(ITWStream& stream) : stream_(stream) {}

  ObjectPtr ReadBinaryValue(int depth) {
    const auto type = ReadInteger<std::uint8_t>(stream_);
    if (!type || depth > kMaxDictionaryDepth) return nullptr;
    switch (ObjectType{*type}) {
      case ObjectType::kBoolean:
        return Leaf(ReadBoolean(stream_), &Object::NewBoolean);
      case ObjectType::kInteger:
        return Leaf(ReadInteger<std::int32_t>(stream_), &Object::NewInteger);
      case ObjectType::kLongInteger:
        return Leaf(ReadInteger<std::int64_t>(stream_), &Object::NewLongInteger);
      case ObjectType::kReal:
        return Leaf(ReadReal(stream_), &Object::NewReal);
      case ObjectType::kString:
        return Leaf(ReadString(stream_), &Object::NewString);
      case ObjectType::kFile:
        return Leaf(ReadFileReference(stream_), &Object::NewFile);
      case ObjectType::kDate:
        return Leaf(ReadTime(stream_), &Object::NewDate);
      case ObjectType::kDictionary:
        return ReadDictionary(depth);
      case ObjectType::kArray:
        return ReadArray(depth);
    }
    return nullptr;
  }

 private:
  template <class Value, class Create>
  ObjectPtr Leaf(const std::optional<Value>& value, Create create) const {
    return value ? ((*factory_).*create)(*value) : nullptr;
  }

  ObjectPtr ReadDictionary(int depth) {
    const auto count = ReadInteger<std::int32_t>(stream_);
    if (!count) return nullptr;
    ObjectPtr dictionary = NewDictionaryObject();
    for (std::int32_t entry = 0; entry < *count; ++entry) {
      const auto key = ReadString(stream_);
      if (!key || !dictionary->Set(*key, ReadBinaryValue(depth + 1))) return nullptr;
    }
    return dictionary;
  }

  ObjectPtr ReadArray(int depth) {
    const auto count = ReadInteger<std::int32_t>(stream_);
    if (!count) return nullptr;
    ObjectPtr array = NewArrayObject();
    for (std::int32_t element = 0; element < *count; ++element) {
      if (!array->Append(ReadBinaryValue(depth + 1))) return nullptr;
    }
    return array;
  }

  ITWStream& stream_;
  ObjectPtr factory_ = NewDictionaryObject();
};

bool IsReadable(const ITWStream& stream) { return stream.IsReading() && !stream.Failed(); }

}  // namespace

bool WriteDictionaryBinary(const ObjectPtr& value, ITWStream& stream) {
  return stream.IsWriting() && stream.Write(kHeader) && WriteBinaryValue(value, stream, 0) &&
         !stream.Failed();
}

ObjectPtr ReadDictionaryBinary(ITWStream& stream) {
  if (!IsReadable(stream) || ReadBytes(stream, kHeader.size()) != kHeader) return nullptr;
  return BinaryReader(stream).ReadBinaryValue(0);
}

std::optional<DictionaryFormat> SniffDictionaryFormat(ITWStream& stream) {
  if (!IsReadable(stream)) return std::nullopt;
  const std::uint64_t start = stream.Position();
  const bool isBinary = ReadBytes(stream, kHeader.size()) == kHeader;
  if (!stream.Seek(start)) return std::nullopt;
  return isBinary ? DictionaryFormat::kBinary : DictionaryFormat::kXml;
}

}  // namespace brod
