/*
 * Turns the bytes of an MS-NRBF stream into a Document in one forward pass, then resolves
 * references in a second step. A stack of frames takes the place of recursion: an object with
 * slots to fill is added to the document and gets a frame, and the main loop fills one slot of the
 * innermost frame at a time. A reading step that fails returns false, which ends the whole read,
 * so no partial document comes out. Declared sizes are held against the bytes left and the limits
 * before memory is set aside for them.
 */
#include "data/nrbf/nrbf_reader.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "data/nrbf/utf8.h"

namespace twofold {

namespace nrbf {
namespace {

// Classes that make .NET construct delegates, reflection handles or arbitrary types by name.
bool IsRefusedClass(const std::string& name) {
    return name == "System.DelegateSerializationHolder" ||
           name == "System.DelegateSerializationHolder+DelegateEntry" ||
           name == "System.Reflection.MemberInfoSerializationHolder" ||
           name == "System.UnitySerializationHolder";
}

class StreamReader {
  public:
    StreamReader(std::span<const uint8_t> bytes, const ReadLimits& limits) : in_(bytes), limits_(limits) {}

    // Meant for one call per reader: success moves doc_ out, and the position and id tables are
    // not reset. On failure the document in the result stays empty.
    ReadResult Run() {
        ReadResult result;
        if (ReadAll()) {
            result.ok = true;
            result.document = std::move(doc_);
        } else {
            result.error = fmt::format("{} (at byte {})", error_, errorAt_);
        }
        return result;
    }

  private:
    // One object whose slots are being filled: next is the slot to read, end the number of slots.
    // It holds an index rather than a pointer because doc_.objects reallocates as nested objects
    // are added.
    struct Frame {
        uint32_t object;
        uint32_t next;
        uint32_t end;
    };
    // A reference whose target may not have been read yet; ReadAll patches it once the whole
    // stream is in.
    struct Fixup {
        uint32_t object;
        uint32_t slot;  // member index, or position in the element list
        int32_t id;
    };

    // Keeps the first message and its offset, so a later failure cannot replace them. It returns
    // false so that callers can fail and return in one statement.
    bool Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
            errorAt_ = pos_;
        }
        return false;
    }
    // Each read compares its size with this before moving pos_, so pos_ never passes the end and
    // the subtraction cannot wrap.
    size_t Remaining() const { return in_.size() - pos_; }

    bool U8(uint8_t& v) {
        if (Remaining() < 1) return Fail("unexpected end of data");
        v = in_[pos_++];
        return true;
    }
    // Copies the bytes in host order, which matches the stream's little-endian numbers on a
    // little-endian host. memcpy is needed because a value may start at an unaligned offset. When
    // too few bytes are left pos_ stays put, so the error names the start of the value.
    template <typename T>
    bool Raw(T& v) {
        if (Remaining() < sizeof(T)) return Fail("unexpected end of data");
        std::memcpy(&v, in_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    // Counts are signed in the stream. Refusing negative ones here lets callers cast to an
    // unsigned type without getting a huge number.
    bool Count(int32_t& v, const char* what) {
        if (!Raw(v)) return false;
        if (v < 0) return Fail(fmt::format("negative {}", what));
        return true;
    }
    // Reads a length in groups of seven bits, lowest first, where a set high bit means another
    // byte follows, and then that many bytes of text. For example 0xAC 0x02 gives 0x2C + (2 << 7)
    // = 44 + 256 = 300.
    bool String(std::string& s) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b;
            if (!U8(b)) return false;
            // The fifth byte supplies bits 28 and up; a maximum of 0x07 keeps the length within 31
            // bits.
            if (i == 4 && b > 0x07) return Fail("length prefix too long");
            // A final zero group adds nothing: 0x85 0x00 would mean 5, just as 0x05 does. Refusing
            // it leaves one spelling for each length.
            if (i > 0 && b == 0) return Fail("length prefix not in its shortest form");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) return Fail("length prefix too long");
        }
        // Tested before the assign, so a false length cannot cause a large allocation.
        if (length > Remaining()) return Fail("string longer than the data left");
        s.assign(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        if (!IsValidUtf8(s)) return Fail("string is not valid UTF-8");
        return true;
    }

    // Reads a bare value whose type is already known. The variant ends up holding the C++ type
    // paired with the tag, so an Int16 stays an int16_t and is not widened.
    bool Primitive(PrimitiveType type, Value& v) {
        switch (type) {
            case PrimitiveType::Boolean: {
                uint8_t b;
                if (!U8(b)) return false;
                if (b > 1) return Fail("boolean is neither 0 nor 1");
                v = b == 1;
                return true;
            }
            case PrimitiveType::Byte:
                return RawValue<uint8_t>(v);
            case PrimitiveType::SByte:
                return RawValue<int8_t>(v);
            case PrimitiveType::Int16:
                return RawValue<int16_t>(v);
            case PrimitiveType::UInt16:
                return RawValue<uint16_t>(v);
            case PrimitiveType::Int32:
                return RawValue<int32_t>(v);
            case PrimitiveType::UInt32:
                return RawValue<uint32_t>(v);
            case PrimitiveType::Int64:
                return RawValue<int64_t>(v);
            case PrimitiveType::UInt64:
                return RawValue<uint64_t>(v);
            case PrimitiveType::Single:
                return RawValue<float>(v);
            case PrimitiveType::Double:
                return RawValue<double>(v);
            default:
                return Fail("unsupported primitive type");
        }
    }
    template <typename T>
    bool RawValue(Value& v) {
        T t;
        if (!Raw(t)) return false;
        v = t;
        return true;
    }
    bool PrimitiveTag(PrimitiveType& type) {
        uint8_t b;
        if (!U8(b)) return false;
        type = static_cast<PrimitiveType>(b);
        if (!IsSupportedPrimitive(type)) return Fail(fmt::format("unsupported primitive type {}", b));
        return true;
    }

    // Libraries and objects draw on one set of ids, so the two cannot share a number. Negative ids
    // are allowed; ClassRecord gives them a meaning.
    bool NewId(int32_t id) {
        if (id == 0) return Fail("object id 0");
        if (!usedIds_.insert(id).second) return Fail(fmt::format("duplicate id {}", id));
        return true;
    }

    bool Library() {
        int32_t id;
        std::string name;
        if (!Raw(id) || !String(name) || !NewId(id)) return false;
        libraries_.emplace(id, std::move(name));
        return true;
    }
    // The library must have been declared by an earlier BinaryLibrary record, so order in the
    // stream matters here, unlike for object references.
    bool LibraryName(std::string& name) {
        int32_t id;
        if (!Raw(id)) return false;
        auto it = libraries_.find(id);
        if (it == libraries_.end()) return Fail(fmt::format("unknown library id {}", id));
        name = it->second;
        return true;
    }

    // Reads the details that follow a type tag: a primitive tag, a class name, a class name with a
    // library id, or nothing.
    bool TypeInfo(BinaryType type, TypeRef& t) {
        t.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return PrimitiveTag(t.primitive);
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                return true;
            case BinaryType::SystemClass:
                return String(t.className);
            case BinaryType::Class:
                return String(t.className) && LibraryName(t.library);
        }
        return Fail("unknown member type");
    }
    bool BinaryTypeTag(BinaryType& type) {
        uint8_t b;
        if (!U8(b)) return false;
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown member type");
        type = static_cast<BinaryType>(b);
        return true;
    }

    // Does not test the limit itself; callers ask RoomForObject first. References into
    // doc_.objects may dangle after this call, so objects have to be looked up again by index.
    uint32_t AddObject(Object o) {
        idToIndex_.emplace(o.id, static_cast<uint32_t>(doc_.objects.size()));
        doc_.objects.push_back(std::move(o));
        return static_cast<uint32_t>(doc_.objects.size() - 1);
    }
    bool RoomForObject() {
        if (doc_.objects.size() >= limits_.maxObjects) return Fail("too many objects");
        return true;
    }
    // Compares n with what is left instead of adding, so a huge n cannot overflow. With a limit of
    // 262144 and 262000 used, 200 more are refused because only 144 remain.
    bool RoomForValues(size_t n) {
        if (n > limits_.maxValues - values_) return Fail("too many values");
        values_ += n;
        return true;
    }

    // Reads one class record (its type byte already read) and pushes the frame for its members.
    bool ClassRecord(RecordType rt, uint32_t& index) {
        if (!RoomForObject()) return false;
        Object o;
        o.kind = Object::Kind::Class;
        // This record has no layout of its own, only the id of an earlier object whose record
        // declared one. Both objects then share the same ClassInfo.
        if (rt == RecordType::ClassWithId) {
            int32_t metadataId;
            if (!Raw(o.id) || !Raw(metadataId) || !NewId(o.id)) return false;
            auto it = classes_.find(metadataId);
            if (it == classes_.end())
                return Fail(fmt::format("class metadata id {} not defined", metadataId));
            o.classInfo = it->second;
        } else {
            auto info = std::make_shared<ClassInfo>();
            int32_t memberCount;
            if (!Raw(o.id) || !NewId(o.id) || !String(info->name) || !Count(memberCount, "member count"))
                return false;
            // Needed only where a class is defined, since a ClassWithId record can reuse only a
            // definition that got past this line.
            if (IsRefusedClass(info->name)) return Fail("refused class " + info->name);
            // Every member needs at least a name byte and a type byte.
            if (static_cast<size_t>(memberCount) > Remaining() / 2)
                return Fail("member count exceeds the data");
            // The total runs over all definitions in the stream, so many small classes meet the
            // same cap as one large one. It must be tested before the resizes below.
            if (static_cast<size_t>(memberCount) > limits_.maxClassMembers - declaredMembers_)
                return Fail("too many class members");
            declaredMembers_ += static_cast<size_t>(memberCount);
            info->memberNames.resize(static_cast<size_t>(memberCount));
            info->memberTypes.resize(static_cast<size_t>(memberCount));
            for (auto& name : info->memberNames)
                if (!String(name)) return false;
            // The stream lists all names, then all type tags, then all type details, so the tags
            // have to be kept until the details are read.
            std::vector<BinaryType> tags(info->memberTypes.size());
            for (auto& tag : tags)
                if (!BinaryTypeTag(tag)) return false;
            for (size_t i = 0; i < tags.size(); ++i)
                if (!TypeInfo(tags[i], info->memberTypes[i])) return false;
            if (rt == RecordType::ClassWithMembersAndTypes && !LibraryName(info->library)) return false;
            o.classInfo = info;
            // Registered before any member value is read, so a member can already be an object of
            // this same class written as ClassWithId.
            classes_.emplace(o.id, o.classInfo);
        }
        // The sign of the id alone marks an object of a value type.
        o.isValueType = o.id < 0;
        size_t members = o.classInfo->memberTypes.size();
        // Every member value takes at least one byte, and so does every slot still open in the
        // objects around this one: ClassWithId records cannot claim large member lists for a few
        // bytes each, nested or not.
        if (members > Remaining() || OpenClassSlots() > Remaining() - members)
            return Fail("member values exceed the data");
        if (!RoomForValues(members)) return false;
        o.members.assign(members, Null{});
        index = AddObject(std::move(o));
        return Push(index, static_cast<uint32_t>(members));
    }

    // Member slots still to be read in the class objects being filled.
    size_t OpenClassSlots() const {
        size_t open = 0;
        for (const Frame& f : frames_)
            if (doc_.objects[f.object].kind == Object::Kind::Class) open += f.end - f.next;
        return open;
    }

    // An object without slots needs no frame and does not count towards the depth. A parent whose
    // last slot holds the nested object still counts, because only ReadAll pops frames.
    bool Push(uint32_t index, uint32_t end) {
        if (end == 0) return true;
        if (frames_.size() >= limits_.maxDepth) return Fail("objects nest too deeply");
        frames_.push_back({index, 0, end});
        return true;
    }

    // Primitive arrays are read whole here, since their elements are bare values. For other arrays
    // only the header is read, and Slot adds the elements later.
    bool ArrayRecord(RecordType rt, uint32_t& index) {
        if (!RoomForObject()) return false;
        Object o;
        o.kind = Object::Kind::Array;
        int32_t length = 0;
        if (!Raw(o.id) || !NewId(o.id)) return false;
        if (rt == RecordType::BinaryArray) {
            uint8_t shape;
            int32_t rank;
            BinaryType tag;
            if (!U8(shape) || !Raw(rank)) return false;
            if (shape != 0 || rank != 1) return Fail("only single-dimensional arrays are accepted");
            if (!Count(length, "array length") || !BinaryTypeTag(tag) || !TypeInfo(tag, o.elementType))
                return false;
        } else if (rt == RecordType::ArraySinglePrimitive) {
            o.elementType.binaryType = BinaryType::Primitive;
            if (!Count(length, "array length") || !PrimitiveTag(o.elementType.primitive)) return false;
        } else {
            o.elementType.binaryType =
                rt == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
            if (!Count(length, "array length")) return false;
        }
        o.length = static_cast<uint32_t>(length);
        if (o.elementType.binaryType == BinaryType::Primitive) {
            size_t size = static_cast<size_t>(PrimitiveSize(o.elementType.primitive));
            // Dividing avoids an overflow in length times size, and size is not 0 because
            // PrimitiveTag lets only supported types through. With 10 bytes left and 4-byte
            // values, 10 / 4 = 2, so a length of 3 is refused.
            if (o.length > Remaining() / size) return Fail("array longer than the data left");
            if (!RoomForValues(o.length)) return false;
            o.elements.reserve(o.length);
            for (uint32_t i = 0; i < o.length; ++i) {
                Value v;
                if (!Primitive(o.elementType.primitive, v)) return false;
                o.elements.push_back({i, v});
            }
            index = AddObject(std::move(o));
            return true;
        }
        // The length is not held against the bytes left, because a null run of five bytes may
        // cover a million elements. Nothing is allocated for it either: the element list grows
        // only with non-null entries.
        uint32_t end = o.length;
        index = AddObject(std::move(o));
        return Push(index, end);
    }

    static bool IsClassRecord(RecordType rt) {
        return rt == RecordType::ClassWithId || rt == RecordType::ClassWithMembersAndTypes ||
               rt == RecordType::SystemClassWithMembersAndTypes;
    }
    static bool IsArrayRecord(RecordType rt) {
        return rt == RecordType::BinaryArray || rt == RecordType::ArraySinglePrimitive ||
               rt == RecordType::ArraySingleObject || rt == RecordType::ArraySingleString;
    }

    bool StringRecord(uint32_t& index) {
        if (!RoomForObject()) return false;
        Object o;
        o.kind = Object::Kind::String;
        if (!Raw(o.id) || !NewId(o.id) || !String(o.text)) return false;
        index = AddObject(std::move(o));
        return true;
    }

    // Picks the message for a record that is not accepted. Without member types a class cannot be
    // read, as primitive members carry no tag and only the declared type tells their size.
    bool Refused(RecordType rt) {
        if (rt == RecordType::MethodCall || rt == RecordType::MethodReturn)
            return Fail("method-call records are refused");
        if (rt == RecordType::SystemClassWithMembers || rt == RecordType::ClassWithMembers)
            return Fail("class records without member types are refused");
        return Fail(fmt::format("unexpected record type {}", static_cast<int>(rt)));
    }

    // An object record met between other objects or as the value of a slot.
    bool ObjectRecord(RecordType rt, uint32_t& index) {
        // On success a class or object array may still have its slots unfilled; the loop in
        // ReadAll fills them afterwards.
        if (IsClassRecord(rt)) return ClassRecord(rt, index);
        if (IsArrayRecord(rt)) return ArrayRecord(rt, index);
        if (rt == RecordType::BinaryObjectString) return StringRecord(index);
        return Refused(rt);
    }

    // Writes at f.next without advancing it, which is left to the caller. Appending keeps array
    // elements in ascending index order because next only grows.
    void Store(const Frame& f, Value v) {
        Object& o = doc_.objects[f.object];
        if (o.kind == Object::Kind::Class)
            o.members[f.next] = v;
        else
            o.elements.push_back({f.next, v});
    }
    // For an array this is the position the next appended element will get, so it must be taken
    // before Store. After two nulls, next is 2 while the list is empty: the slot is 0 and the
    // element's index is 2.
    uint32_t SlotOf(const Frame& f) const {
        const Object& o = doc_.objects[f.object];
        return o.kind == Object::Kind::Class ? f.next : static_cast<uint32_t>(o.elements.size());
    }

    // Compares kinds of record only and does not match class names. A class slot takes array
    // records too. No record fits a primitive slot, whose value is stored without a record tag.
    static bool Accepts(BinaryType slot, RecordType rt) {
        switch (slot) {
            case BinaryType::Object:
                return true;
            case BinaryType::String:
                return rt == RecordType::BinaryObjectString;
            case BinaryType::SystemClass:
            case BinaryType::Class:
                return IsClassRecord(rt) || IsArrayRecord(rt);
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
            case BinaryType::PrimitiveArray:
                return IsArrayRecord(rt);
            case BinaryType::Primitive:
                return false;
        }
        return false;
    }

    // Fills the next slot of the innermost frame.
    bool Slot() {
        // A copy, because ObjectRecord may push a frame and reallocate frames_. It also keeps the
        // old value of next after the live frame has moved on.
        Frame f = frames_.back();
        const Object& owner = doc_.objects[f.object];
        bool isArray = owner.kind == Object::Kind::Array;
        // An element of an object array is kept when it is not null: counted as it comes.
        if (isArray && !RoomForValues(1)) return false;
        const TypeRef& type = isArray ? owner.elementType : owner.classInfo->memberTypes[f.next];
        // Only class members take this path, as ArrayRecord never pushes a frame for a primitive
        // array.
        if (type.binaryType == BinaryType::Primitive) {
            Value v;
            if (!Primitive(type.primitive, v)) return false;
            Store(f, v);
            ++frames_.back().next;
            return true;
        }
        uint8_t tag;
        if (!U8(tag)) return false;
        auto rt = static_cast<RecordType>(tag);
        switch (rt) {
            case RecordType::BinaryLibrary:
                return Library();  // the slot is still to be filled
            case RecordType::ObjectNull:
                // In an array a null is recorded by absence: next moves on and no element is
                // stored.
                if (!isArray) doc_.objects[f.object].members[f.next] = Null{};
                ++frames_.back().next;
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!isArray) return Fail("null run inside a class");
                int32_t run;
                if (rt == RecordType::ObjectNullMultiple256) {
                    uint8_t b;
                    if (!U8(b)) return false;
                    run = b;
                } else if (!Raw(run)) {
                    return false;
                }
                // At least one slot is open, since ReadAll pops full frames before calling Slot.
                // With length 5 and next at 2, a run of 3 completes the array and a run of 4 is
                // refused. The whole run uses up one unit of the value limit.
                if (run < 1 || static_cast<uint32_t>(run) > f.end - f.next)
                    return Fail("null run out of range");
                frames_.back().next += static_cast<uint32_t>(run);
                return true;
            }
            case RecordType::MemberReference: {
                int32_t id;
                if (!Raw(id)) return false;
                if (id == 0) return Fail("reference to id 0");
                fixups_.push_back({f.object, SlotOf(f), id});
                // Ref{0} only holds the place until ReadAll writes the real index. In an array it
                // also fixes the element's position, which later appends do not change.
                Store(f, Ref{0});
                ++frames_.back().next;
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                if (type.binaryType != BinaryType::Object) return Fail("typed primitive in a typed slot");
                PrimitiveType p;
                Value v;
                if (!PrimitiveTag(p) || !Primitive(p, v)) return false;
                Store(f, v);
                ++frames_.back().next;
                return true;
            }
            default:
                break;
        }
        if (!IsClassRecord(rt) && !IsArrayRecord(rt) && rt != RecordType::BinaryObjectString)
            return Refused(rt);
        if (!Accepts(type.binaryType, rt)) return Fail("record does not fit the declared member type");
        // Claim the slot before the new object may push its own frame.
        uint32_t slot = SlotOf(f);
        ++frames_.back().next;
        uint32_t index;
        if (!ObjectRecord(rt, index)) return false;
        // ObjectRecord has added to doc_.objects, so owner may dangle and the object is looked up
        // afresh. The child's own slots are read in later rounds, so this append still precedes
        // those of the following elements.
        Object& o = doc_.objects[f.object];
        if (o.kind == Object::Kind::Class)
            o.members[slot] = Ref{index};
        else
            o.elements.push_back({f.next, Ref{index}});
        return true;
    }

    bool ReadAll() {
        uint8_t tag;
        int32_t rootId, headerId, major, minor;
        if (!U8(tag)) return false;
        if (tag != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return Fail("no stream header");
        if (!Raw(rootId) || !Raw(headerId) || !Raw(major) || !Raw(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported stream version");
        while (true) {
            if (!frames_.empty()) {
                Frame& f = frames_.back();
                if (f.next >= f.end) {
                    frames_.pop_back();
                    continue;
                }
                if (!Slot()) return false;
                continue;
            }
            if (!U8(tag)) return false;
            auto rt = static_cast<RecordType>(tag);
            // Reached only when no frame is open. Inside an object the same tag goes to Slot and
            // is refused, so a stream cannot end with slots unfilled.
            if (rt == RecordType::MessageEnd) break;
            if (rt == RecordType::BinaryLibrary) {
                if (!Library()) return false;
                continue;
            }
            uint32_t index;
            if (!ObjectRecord(rt, index)) return false;
        }
        if (Remaining() != 0) return Fail("data after the end of the stream");
        // Resolved only now because a reference may name an object that comes later in the stream.
        // Library ids are not in idToIndex_, so a reference to one counts as dangling.
        for (const Fixup& fx : fixups_) {
            auto it = idToIndex_.find(fx.id);
            if (it == idToIndex_.end()) return Fail(fmt::format("dangling reference to id {}", fx.id));
            Object& o = doc_.objects[fx.object];
            if (o.kind == Object::Kind::Class)
                o.members[fx.slot] = Ref{it->second};
            else
                o.elements[fx.slot].value = Ref{it->second};
        }
        // The root id from the header is first tested here. An id of 0 is never found, as NewId
        // refuses it for objects.
        auto root = idToIndex_.find(rootId);
        if (root == idToIndex_.end()) return Fail("root object missing");
        doc_.root = Ref{root->second};
        return true;
    }

    // A view of the caller's bytes, which must stay alive until Run returns.
    std::span<const uint8_t> in_;
    ReadLimits limits_;
    size_t pos_ = 0;
    std::string error_;
    size_t errorAt_ = 0;
    Document doc_;
    std::vector<Frame> frames_;
    std::vector<Fixup> fixups_;
    size_t values_ = 0;           // member slots and array elements held
    size_t declaredMembers_ = 0;  // members of the class records read
    std::unordered_set<int32_t> usedIds_;
    std::unordered_map<int32_t, uint32_t> idToIndex_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record declared the class.
    std::unordered_map<int32_t, ClassInfoPtr> classes_;
};

}  // namespace

// Each call has a reader of its own, so nothing carries over between streams. The result holds
// copies of the text and does not depend on bytes afterwards.
ReadResult Read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    return StreamReader(bytes, limits).Run();
}

}  // namespace nrbf

}  // namespace twofold
