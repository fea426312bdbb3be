/*
 * Turns a Document into NRBF bytes by working through a queue of object indexes that starts with
 * the root. Each queued object is written whole. A slot that refers to another object either
 * writes it in place or writes a reference and queues it for later. Objects and libraries draw
 * their ids from one counter at first mention, so the order of calls decides the numbers. The
 * first error ends the work, and the bytes written so far are then not returned.
 */
#include "data/nrbf/nrbf_writer.h"

#include <cstring>
#include <deque>
#include <map>
#include <type_traits>

namespace twofold {

namespace nrbf {
namespace {

// Value types written in place recurse through WriteObject, WriteClass and WriteSlot, so this
// bounds the stack. A queued object starts at depth 0; depth 64 is still written and 65 is an
// error.
constexpr int kMaxInlineDepth = 64;

// Good for one document and one Run, since ids, queue and output are not reset. It keeps a
// reference to the document, which must outlive it.
class StreamWriter {
  public:
    explicit StreamWriter(const Document& doc) : doc_(doc), ids_(doc.objects.size(), 0) {}

    WriteResult Run() {
        WriteResult result;
        if (doc_.root.index >= doc_.objects.size()) return Fail("root is not in the document");
        // The header carries the root id, so it is assigned first and comes out as 1. It stays
        // positive even for a value type, because AssignId ignores the sign once an id exists.
        int32_t rootId = AssignId(doc_.root.index, false);
        Byte(RecordType::SerializedStreamHeader);
        Int32(rootId);
        // After the root id come the header id, the major version 1 and the minor version 0.
        Int32(-1);
        Int32(1);
        Int32(0);
        pending_.push_back(doc_.root.index);
        // First in, first out: with root A referring to B and C, and B to D, the order is A, B, C,
        // D. An index enters the queue once at most, because WriteSlot queues an object only when
        // it first gives it an id.
        while (!pending_.empty() && error_.empty()) {
            uint32_t next = pending_.front();
            pending_.pop_front();
            WriteObject(next, 0);
        }
        if (!error_.empty()) return Fail(error_);
        Byte(RecordType::MessageEnd);
        result.ok = true;
        result.bytes = std::move(out_);
        return result;
    }

  private:
    WriteResult Fail(std::string message) {
        WriteResult r;
        r.error = std::move(message);
        return r;
    }
    // Keeps the first message, as later ones may only be consequences of it.
    void SetError(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }

    void Byte(RecordType t) { out_.push_back(static_cast<uint8_t>(t)); }
    void Byte(uint8_t b) { out_.push_back(b); }
    template <typename T>
    void Raw(T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        // The stream is little-endian, as is every target we build for.
        const size_t at = out_.size();
        // Grow first, then copy: memcpy may write at an unaligned offset, where storing through a
        // T pointer may not.
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &v, sizeof(T));
    }
    void Int32(int32_t v) { Raw(v); }
    // The prefix is the length in bytes, not characters, in groups of seven bits, lowest first,
    // with the high bit set while more follow. A length of 300 becomes 0xAC 0x02. The do-while
    // makes an empty string still write its single zero byte.
    void String(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            out_.push_back(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Zero marks an object without an id, which works because the counter starts at 1. The sign
    // counts only on the first call for an index; later calls return the stored id.
    int32_t AssignId(uint32_t index, bool negative) {
        if (ids_[index] == 0) {
            int32_t id = counter_++;
            ids_[index] = negative ? -id : id;
        }
        return ids_[index];
    }

    // Writes the library record at once when the name is new. It must therefore be called between
    // records; a call halfway through a class or array record would put the library record inside
    // it.
    int32_t LibraryId(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        int32_t id = counter_++;
        libraries_.emplace(name, id);
        Byte(RecordType::BinaryLibrary);
        Int32(id);
        String(name);
        return id;
    }

    bool WritePrimitive(PrimitiveType type, const Value& v) {
        // The tag only carries the type. The value must hold exactly that alternative, with no
        // conversion: an int32_t in an Int64 member is an error.
        auto put = [&](auto tag) -> bool {
            using T = decltype(tag);
            if (!std::holds_alternative<T>(v)) return false;
            if constexpr (std::is_same_v<T, bool>) {
                Byte(static_cast<uint8_t>(std::get<bool>(v) ? 1 : 0));
            } else {
                Raw(std::get<T>(v));
            }
            return true;
        };
        bool ok = false;
        switch (type) {
            case PrimitiveType::Boolean:
                ok = put(bool{});
                break;
            case PrimitiveType::Byte:
                ok = put(uint8_t{});
                break;
            case PrimitiveType::SByte:
                ok = put(int8_t{});
                break;
            case PrimitiveType::Int16:
                ok = put(int16_t{});
                break;
            case PrimitiveType::UInt16:
                ok = put(uint16_t{});
                break;
            case PrimitiveType::Int32:
                ok = put(int32_t{});
                break;
            case PrimitiveType::UInt32:
                ok = put(uint32_t{});
                break;
            case PrimitiveType::Int64:
                ok = put(int64_t{});
                break;
            case PrimitiveType::UInt64:
                ok = put(uint64_t{});
                break;
            case PrimitiveType::Single:
                ok = put(float{});
                break;
            case PrimitiveType::Double:
                ok = put(double{});
                break;
            // A type without a case leaves ok false and is reported like a mismatch.
            // PrimitiveType::None ends here too.
            default:
                break;
        }
        if (!ok) SetError("a primitive value does not match its declared type");
        return ok;
    }

    static PrimitiveType PrimitiveOf(const Value& v) {
        // The numbers are positions in the Value variant, so they must change together with the
        // order of its alternatives.
        switch (v.index()) {
            case 1:
                return PrimitiveType::Boolean;
            case 2:
                return PrimitiveType::Byte;
            case 3:
                return PrimitiveType::SByte;
            case 4:
                return PrimitiveType::Int16;
            case 5:
                return PrimitiveType::UInt16;
            case 6:
                return PrimitiveType::Int32;
            case 7:
                return PrimitiveType::UInt32;
            case 8:
                return PrimitiveType::Int64;
            case 9:
                return PrimitiveType::UInt64;
            case 10:
                return PrimitiveType::Single;
            case 11:
                return PrimitiveType::Double;
            default:
                return PrimitiveType::None;
        }
    }

    // A non-primitive slot: null, an inline string or value type, or a reference.
    void WriteSlot(const Value& v, int depth) {
        if (std::holds_alternative<Null>(v)) {
            Byte(RecordType::ObjectNull);
            return;
        }
        // The slot is not declared primitive, so the value has to bring its own type byte along.
        if (!std::holds_alternative<Ref>(v)) {
            PrimitiveType p = PrimitiveOf(v);
            Byte(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<uint8_t>(p));
            WritePrimitive(p, v);
            return;
        }
        uint32_t index = std::get<Ref>(v).index;
        if (index >= doc_.objects.size()) {
            SetError("a reference points outside the document");
            return;
        }
        const Object& target = doc_.objects[index];
        // Strings and value types are written in place on first meeting. Once they have an id, a
        // further mention becomes a reference, which also keeps value types that refer back to
        // each other from recursing without end.
        bool inlineHere = target.kind == Object::Kind::String || target.isValueType;
        if (ids_[index] != 0 || !inlineHere) {
            // Taken before AssignId, which makes the id nonzero; tested afterwards, the object
            // would never be queued.
            bool fresh = ids_[index] == 0;
            int32_t id = AssignId(index, false);
            if (fresh) pending_.push_back(index);
            Byte(RecordType::MemberReference);
            Int32(id);
            return;
        }
        // Only writing in place deepens the nesting; an object from the queue starts again at 0.
        WriteObject(index, depth + 1);
    }

    void WriteTypeTags(const std::vector<TypeRef>& types) {
        // The format wants the type bytes of all members first and their extra details after them
        // in the same order, hence two loops.
        for (const TypeRef& t : types) Byte(static_cast<uint8_t>(t.binaryType));
        for (const TypeRef& t : types) {
            switch (t.binaryType) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    Byte(static_cast<uint8_t>(t.primitive));
                    break;
                case BinaryType::SystemClass:
                    String(t.className);
                    break;
                case BinaryType::Class:
                    String(t.className);
                    // The library must already have its record, since at() throws for an unknown
                    // name. WriteClass and WriteArray see to that before they start their own
                    // record.
                    Int32(libraries_.at(t.library));
                    break;
                default:
                    break;
            }
        }
    }

    void WriteObject(uint32_t index, int depth) {
        if (depth > kMaxInlineDepth) {
            SetError("value types nest too deeply");
            return;
        }
        const Object& o = doc_.objects[index];
        switch (o.kind) {
            case Object::Kind::String: {
                // A string met in a slot gets its id here; a string that is the root already has
                // one.
                int32_t id = AssignId(index, false);
                Byte(RecordType::BinaryObjectString);
                Int32(id);
                String(o.text);
                return;
            }
            case Object::Kind::Class:
                WriteClass(index, o, depth);
                return;
            case Object::Kind::Array:
                WriteArray(index, o, depth);
                return;
        }
    }

    void WriteClass(uint32_t index, const Object& o, int depth) {
        const ClassInfo* info = o.classInfo.get();
        // The loops below index names, types and members side by side, so the three counts must
        // agree.
        if (!info || info->memberNames.size() != info->memberTypes.size() ||
            o.members.size() != info->memberTypes.size()) {
            SetError("a class object does not match its class description");
            return;
        }
        // Libraries come before the first record that names them.
        for (const TypeRef& t : info->memberTypes)
            if (t.binaryType == BinaryType::Class) LibraryId(t.library);
        // An empty library name marks a system class, which is written without a library id.
        int32_t libraryId = info->library.empty() ? 0 : LibraryId(info->library);
        // A value type written in place gets a negative id, other objects a positive one.
        int32_t id = AssignId(index, o.isValueType);
        // Classes are recognised by the address of their ClassInfo, not by name. Objects that
        // share one ClassInfo share one metadata record; an equal copy at another address is
        // written out in full again.
        auto seen = classIds_.find(info);
        if (seen != classIds_.end()) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(seen->second);
        } else {
            // Registered before the members are written, so that an instance of the same class
            // nested among them can already refer to this record.
            classIds_.emplace(info, id);
            Byte(info->library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                       : RecordType::ClassWithMembersAndTypes);
            Int32(id);
            String(info->name);
            Int32(static_cast<int32_t>(info->memberNames.size()));
            for (const std::string& n : info->memberNames) String(n);
            WriteTypeTags(info->memberTypes);
            if (!info->library.empty()) Int32(libraryId);
        }
        for (size_t i = 0; i < o.members.size() && error_.empty(); ++i) {
            // A member declared primitive is stored as bare bytes without a record type, because
            // the metadata already tells the reader its type.
            if (info->memberTypes[i].binaryType == BinaryType::Primitive)
                WritePrimitive(info->memberTypes[i].primitive, o.members[i]);
            else
                WriteSlot(o.members[i], depth);
        }
    }

    // Picks the shortest record: one byte for a single null, two for a run of 2 to 255, five for a
    // longer one. The run must be at least 1, which both callers check.
    void WriteNullRun(uint32_t run) {
        if (run == 1) {
            Byte(RecordType::ObjectNull);
        } else if (run <= 255) {
            Byte(RecordType::ObjectNullMultiple256);
            Byte(static_cast<uint8_t>(run));
        } else {
            Byte(RecordType::ObjectNullMultiple);
            Int32(static_cast<int32_t>(run));
        }
    }

    void WriteArray(uint32_t index, const Object& o, int depth) {
        const TypeRef& t = o.elementType;
        int32_t id = AssignId(index, false);
        if (t.binaryType == BinaryType::Primitive) {
            Byte(RecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(static_cast<int32_t>(o.length));
            Byte(static_cast<uint8_t>(t.primitive));
            // Elements follow as bare values, so a gap cannot be expressed and is an error here,
            // unlike in the arrays below.
            for (uint32_t i = 0; i < o.length && error_.empty(); ++i) {
                Value v = o.ElementAt(i);
                if (std::holds_alternative<Null>(v)) {
                    SetError("a primitive array has a missing element");
                    return;
                }
                WritePrimitive(t.primitive, v);
            }
            return;
        }
        // Arrays of Object and String have short records of their own. The rest need a
        // BinaryArray, which spells out its element type.
        if (t.binaryType == BinaryType::Object || t.binaryType == BinaryType::String) {
            Byte(t.binaryType == BinaryType::Object ? RecordType::ArraySingleObject
                                                    : RecordType::ArraySingleString);
            Int32(id);
            Int32(static_cast<int32_t>(o.length));
        } else {
            if (t.binaryType == BinaryType::Class) LibraryId(t.library);
            Byte(RecordType::BinaryArray);
            Int32(id);
            Byte(0);  // single-dimensional
            // The rank, followed by one length per dimension.
            Int32(1);
            Int32(static_cast<int32_t>(o.length));
            WriteTypeTags({t});
        }
        // The first index not yet written; gaps become null runs. With length 8 and elements at 0,
        // 1 and 5, it writes two slots, a run of 3, one slot and a run of 2. A repeated index is
        // below next and is refused like one out of order.
        uint32_t next = 0;
        for (const ArrayElement& e : o.elements) {
            if (e.index < next || e.index >= o.length) {
                SetError("array elements are out of order or out of range");
                return;
            }
            if (e.index > next) WriteNullRun(e.index - next);
            WriteSlot(e.value, depth);
            if (!error_.empty()) return;
            next = e.index + 1;
        }
        if (o.length > next) WriteNullRun(o.length - next);
    }

    const Document& doc_;
    // By object index: 0 for no id yet, negative for a value type written in place.
    std::vector<int32_t> ids_;
    int32_t counter_ = 1;
    std::deque<uint32_t> pending_;
    // Names whose BinaryLibrary record is already in the output.
    std::map<std::string, int32_t> libraries_;
    // The id of the object whose record holds the metadata of the class.
    std::map<const ClassInfo*, int32_t> classIds_;
    std::vector<uint8_t> out_;
    // Empty as long as nothing has gone wrong; the writing loops test it to stop early.
    std::string error_;
};

}  // namespace

WriteResult Write(const Document& document) {
    return StreamWriter(document).Run();
}

}  // namespace nrbf

}  // namespace twofold
