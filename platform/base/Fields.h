#pragma once
// One list per component class names its scene fields once:
//     FIELDS(Good, bad, resourceType, modelValue, cube)
// The list serves copies of templates (the fields are copied and references that point inside the
// copied hierarchy are remapped), loading of level files (fields set by name) and inspection.
// Number fields that accept less than their type may say so beside the list:
//     RANGES(Good, {"modelValue", FieldRange::Between(0, 1 << 30)})

#include "platform/base/Math.h"
#include "platform/base/Ref.h"

#include <array>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class GameObject;

// What a reference may point at: the object itself, or its component of the reference's type.
struct RefTarget {
    const char* typeName;                         // for messages
    Object* (*pick)(GameObject& object);          // none when the object has no such target
};

template <class T>
Object* PickRefTarget(GameObject& object);        // defined with GameObject

template <class T>
const RefTarget& RefTargetOf();

// The values a number field accepts; a value from outside (a level file) must also be finite and
// fit the field's type. Bounds are doubles, which hold every int exactly.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;                        // min itself is refused: a radius above 0

    static constexpr FieldRange Between(double lo, double hi) { return {lo, hi, false}; }
    static constexpr FieldRange AtLeast(double lo) { return {lo, std::numeric_limits<double>::infinity(), false}; }
    static constexpr FieldRange Above(double lo) { return {lo, std::numeric_limits<double>::infinity(), true}; }
    constexpr bool Contains(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
    constexpr FieldRange Within(const FieldRange& other) const {  // what both accept
        FieldRange r = *this;
        if (other.min > r.min || (other.min == r.min && other.aboveMin)) {
            r.min = other.min;
            r.aboveMin = other.aboveMin;
        }
        if (other.max < r.max) r.max = other.max;
        return r;
    }
    constexpr bool operator==(const FieldRange&) const = default;
};

struct NamedFieldRange {
    const char* field;
    FieldRange range;
};

// An enum used as a field names its last value beside its declaration, found by argument-dependent
// lookup, so that a value read from outside stays among the enum's values (0 to the last):
//     constexpr ResourceType FieldEnumLast(ResourceType) { return ResourceType::Gear; }
template <class E>
constexpr FieldRange EnumFieldRange() {
    static_assert(requires { FieldEnumLast(E{}); }, "an enum field needs FieldEnumLast(E) beside the enum");
    return FieldRange::Between(0, double(static_cast<std::underlying_type_t<E>>(FieldEnumLast(E{}))));
}

constexpr FieldRange SmashRangeOf(std::span<const NamedFieldRange> ranges, std::string_view field) {
    for (const NamedFieldRange& r : ranges)
        if (field == r.field) return r.range;
    return {};
}

// The names of a FIELDS list, read from the list's own text ("bad, resourceType, cube") at compile
// time, so a list has no fixed length: each name stands in text ended by '\0'.
constexpr bool SmashIsNamePart(char c) { return c != ',' && c != ' ' && c != '\t' && c != '\n'; }

constexpr size_t SmashCountNames(std::string_view list) {
    size_t count = 0;
    for (size_t i = 0; i < list.size(); ++i) count += SmashIsNamePart(list[i]) && (i == 0 || !SmashIsNamePart(list[i - 1]));
    return count;
}

template <size_t Size, size_t Count>
struct FieldNames {
    char text[Size]{};
    size_t start[Count]{};

    constexpr explicit FieldNames(const char (&list)[Size]) {
        size_t n = 0;
        for (size_t i = 0; i + 1 < Size; ++i) {
            const bool part = SmashIsNamePart(list[i]);
            if (part && (i == 0 || !SmashIsNamePart(list[i - 1]))) start[n++] = i;
            text[i] = part ? list[i] : '\0';
        }
    }
    static constexpr size_t size() { return Count; }
    constexpr const char* operator[](size_t i) const { return text + start[i]; }
};

template <class Names>
constexpr bool SmashRangesNameFields(std::span<const NamedFieldRange> ranges, const Names& fields) {
    for (const NamedFieldRange& r : ranges) {
        bool found = false;
        for (size_t i = 0; i < fields.size(); ++i) found = found || std::string_view(fields[i]) == r.field;
        if (!found) return false;
    }
    return true;
}

// The range of each name of a list, in the list's order.
template <class Names>
constexpr std::array<FieldRange, Names::size()> SmashRangesOf(std::span<const NamedFieldRange> ranges,
                                                              const Names& fields) {
    std::array<FieldRange, Names::size()> out{};
    for (size_t i = 0; i < fields.size(); ++i) out[i] = SmashRangeOf(ranges, fields[i]);
    return out;
}

// What a visitor sees of a list of references, whatever their target type.
struct RefList {
    void* list;                                   // std::vector<Ref<T>>*
    size_t (*size)(void* list);
    RefBase& (*at)(void* list, size_t i);
    void (*resize)(void* list, size_t n);
    const RefTarget& target;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, bool& value) {}
    virtual void Visit(const char* name, int& value) {}
    virtual void Visit(const char* name, float& value) {}
    virtual void Visit(const char* name, std::string& value) {}
    virtual void Visit(const char* name, Vector2& value) {}
    virtual void Visit(const char* name, Vector3& value) {}
    virtual void Visit(const char* name, Vector4& value) {}
    virtual void Visit(const char* name, Quaternion& value) {}
    virtual void Visit(const char* name, std::vector<int>& value) {}
    virtual void Visit(const char* name, std::vector<float>& value) {}
    virtual void Visit(const char* name, std::vector<std::string>& value) {}
    virtual void VisitRef(const char* name, RefBase& ref, const RefTarget& target) {}
    virtual void VisitRefs(const char* name, const RefList& refs) {}
    // Numbers with the values their field accepts; by default the same as the plain visits.
    virtual void VisitNumber(const char* name, int& value, const FieldRange& range) { Visit(name, value); }
    virtual void VisitNumber(const char* name, float& value, const FieldRange& range) { Visit(name, value); }
    virtual void VisitNumber(const char* name, std::vector<int>& value, const FieldRange& range) { Visit(name, value); }
    virtual void VisitNumber(const char* name, std::vector<float>& value, const FieldRange& range) {
        Visit(name, value);
    }
};

template <class T>
void VisitField(FieldVisitor& v, const char* name, T& field, const FieldRange& range = {}) {
    if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == sizeof(int));
        v.VisitNumber(name, reinterpret_cast<int&>(field), range.Within(EnumFieldRange<T>()));
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
        v.VisitRef(name, field, RefTargetOf<typename T::Target>());
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::vector<int>> ||
                         std::is_same_v<T, std::vector<float>>) {
        v.VisitNumber(name, field, range);
    } else {
        v.Visit(name, field);
    }
}

template <class T>
void VisitField(FieldVisitor& v, const char* name, std::vector<Ref<T>>& field, const FieldRange& = {}) {
    using List = std::vector<Ref<T>>;
    RefList refs{&field, [](void* l) { return static_cast<List*>(l)->size(); },
                 [](void* l, size_t i) -> RefBase& { return (*static_cast<List*>(l))[i]; },
                 [](void* l, size_t n) { static_cast<List*>(l)->resize(n); }, RefTargetOf<T>()};
    v.VisitRefs(name, refs);
}

template <class Names, class Ranges, class... F>
void SmashVisitEach(FieldVisitor& visitor, const Names& names, const Ranges& ranges, F&... fields) {
    static_assert(sizeof...(F) == Names::size(), "a FIELDS list names fields only");
    size_t i = 0;
    ((VisitField(visitor, names[i], fields, ranges[i]), ++i), ...);
}

// Calls M(a) for each argument; up to 40 (the names of a MESSAGES list).
#define SMASH_EXPAND(x) x
#define SMASH_FE_1(M, a) M(a)
#define SMASH_FE_2(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_1(M, __VA_ARGS__))
#define SMASH_FE_3(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_2(M, __VA_ARGS__))
#define SMASH_FE_4(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_3(M, __VA_ARGS__))
#define SMASH_FE_5(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_4(M, __VA_ARGS__))
#define SMASH_FE_6(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_5(M, __VA_ARGS__))
#define SMASH_FE_7(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_6(M, __VA_ARGS__))
#define SMASH_FE_8(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_7(M, __VA_ARGS__))
#define SMASH_FE_9(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_8(M, __VA_ARGS__))
#define SMASH_FE_10(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_9(M, __VA_ARGS__))
#define SMASH_FE_11(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_10(M, __VA_ARGS__))
#define SMASH_FE_12(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_11(M, __VA_ARGS__))
#define SMASH_FE_13(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_12(M, __VA_ARGS__))
#define SMASH_FE_14(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_13(M, __VA_ARGS__))
#define SMASH_FE_15(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_14(M, __VA_ARGS__))
#define SMASH_FE_16(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_15(M, __VA_ARGS__))
#define SMASH_FE_17(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_16(M, __VA_ARGS__))
#define SMASH_FE_18(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_17(M, __VA_ARGS__))
#define SMASH_FE_19(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_18(M, __VA_ARGS__))
#define SMASH_FE_20(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_19(M, __VA_ARGS__))
#define SMASH_FE_21(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_20(M, __VA_ARGS__))
#define SMASH_FE_22(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_21(M, __VA_ARGS__))
#define SMASH_FE_23(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_22(M, __VA_ARGS__))
#define SMASH_FE_24(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_23(M, __VA_ARGS__))
#define SMASH_FE_25(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_24(M, __VA_ARGS__))
#define SMASH_FE_26(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_25(M, __VA_ARGS__))
#define SMASH_FE_27(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_26(M, __VA_ARGS__))
#define SMASH_FE_28(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_27(M, __VA_ARGS__))
#define SMASH_FE_29(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_28(M, __VA_ARGS__))
#define SMASH_FE_30(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_29(M, __VA_ARGS__))
#define SMASH_FE_31(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_30(M, __VA_ARGS__))
#define SMASH_FE_32(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_31(M, __VA_ARGS__))
#define SMASH_FE_33(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_32(M, __VA_ARGS__))
#define SMASH_FE_34(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_33(M, __VA_ARGS__))
#define SMASH_FE_35(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_34(M, __VA_ARGS__))
#define SMASH_FE_36(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_35(M, __VA_ARGS__))
#define SMASH_FE_37(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_36(M, __VA_ARGS__))
#define SMASH_FE_38(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_37(M, __VA_ARGS__))
#define SMASH_FE_39(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_38(M, __VA_ARGS__))
#define SMASH_FE_40(M, a, ...) M(a) SMASH_EXPAND(SMASH_FE_39(M, __VA_ARGS__))
#define SMASH_FE_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, \
                      _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, \
                      _39, _40, NAME, ...)                                                                      \
    NAME
#define SMASH_FOR_EACH(M, ...)                                                                                       \
    SMASH_EXPAND(SMASH_FE_PICK(__VA_ARGS__, SMASH_FE_40, SMASH_FE_39, SMASH_FE_38, SMASH_FE_37, SMASH_FE_36,        \
                               SMASH_FE_35, SMASH_FE_34, SMASH_FE_33, SMASH_FE_32, SMASH_FE_31, SMASH_FE_30,        \
                               SMASH_FE_29, SMASH_FE_28, SMASH_FE_27, SMASH_FE_26, SMASH_FE_25, SMASH_FE_24,        \
                               SMASH_FE_23, SMASH_FE_22, SMASH_FE_21, SMASH_FE_20, SMASH_FE_19, SMASH_FE_18,        \
                               SMASH_FE_17, SMASH_FE_16, SMASH_FE_15, SMASH_FE_14, SMASH_FE_13, SMASH_FE_12,        \
                               SMASH_FE_11, SMASH_FE_10, SMASH_FE_9, SMASH_FE_8, SMASH_FE_7, SMASH_FE_6, SMASH_FE_5, \
                               SMASH_FE_4, SMASH_FE_3, SMASH_FE_2, SMASH_FE_1)(M, __VA_ARGS__))

// Declares the scene fields of a component class (inside the class body, where its public
// members are; it leaves the access as it finds it). A class derived from another component lists
// only its own fields; the base's are visited and copied first.
#define FIELDS(Class, ...)                                                                                     \
    static constexpr FieldNames<sizeof(#__VA_ARGS__), SmashCountNames(#__VA_ARGS__)> smashFieldNames{        \
        #__VA_ARGS__};                                                                                         \
    void VisitFields(FieldVisitor& smashVisitor) override {                                                    \
        Base::VisitFields(smashVisitor);                                                                       \
        static constexpr auto smashRanges = SmashRangesOf(fieldRanges, smashFieldNames);                       \
        SmashVisitEach(smashVisitor, smashFieldNames, smashRanges, __VA_ARGS__);                               \
    }                                                                                                          \
    template <class SmashEach>                                                                                 \
    void SmashEachField(SmashEach&& smashEach) const {                                                         \
        smashEach(__VA_ARGS__);                                                                                \
    }                                                                                                          \
    void CopyFieldsFrom(const Component& smashSource) override {                                               \
        Base::CopyFieldsFrom(smashSource);                                                                     \
        static_cast<const Class&>(smashSource).SmashEachField([this](const auto&... smashFrom) {               \
            [&](auto&... smashTo) { ((smashTo = smashFrom), ...); }(__VA_ARGS__);                              \
        });                                                                                                    \
    }

// The ranges of some number fields of a class, right after its FIELDS list. A name that FIELDS
// does not list fails to compile.
#define RANGES(Class, ...)                                                                                     \
    static constexpr NamedFieldRange fieldRanges[] = {__VA_ARGS__};                                            \
    static_assert(SmashRangesNameFields(fieldRanges, smashFieldNames), "a range of " #Class " names no field");
