#pragma once
// Plain authored records: a struct (not a component) whose fields are authored as one element of
// a component's field, typically a list of them.
//
//   struct Spot {
//       static void DeclareFields(engine::RecordDeclarer<Spot>& fields) {
//           fields.Add("target", &Spot::target);
//           fields.Add("weight", &Spot::weight).Min(0);
//       }
//       engine::Ref<engine::Transform> target;
//       float weight = 1.0f;  // the member initialiser is the authored default
//   };
//   // a component then declares   fields.Add("spots", &Owner::spots);   for std::vector<Spot>
//
// A record travels as a FieldList of its field values in declaration order, so the template copy
// remaps references inside it like any other list, and the content reader converts each entry by
// the record's field descriptions (a JSON object keyed by field name; absent keys keep the
// default). One DeclareFields serves all three: describing, reading a record and writing one.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/FieldValue.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// What the reader and validation need of a record type: its fields (get and set stay empty: the
// record's own traits convert whole records) and the value of a default-made record.
struct RecordInfo {
    std::vector<FieldInfo> fields;
    FieldList defaults;  // one value per field, in declaration order
};

template <class R>
class RecordDeclarer {
public:
    // Describing: fills `info` with every field's description and default value.
    explicit RecordDeclarer(RecordInfo& info) : _info(&info) {}
    // Writing: appends the value of every field of `from` to `out`.
    RecordDeclarer(const R& from, FieldList& out) : _from(&from), _out(&out) {}
    // Reading: sets the fields of `to` from `in`, by position; a value of the wrong type is skipped.
    RecordDeclarer(const FieldList& in, R& to) : _in(&in), _to(&to) {}

    template <class M>
    RecordDeclarer& Add(std::string name, M R::*member) {
        using Traits = FieldTraits<M>;
        if (_info) {
            FieldInfo field;
            field.name = std::move(name);
            field.kind = Traits::KIND;
            if constexpr (Traits::KIND == FieldKind::List) field.elementKind = FieldTraits<typename M::value_type>::KIND;
            Traits::Describe(field);
            _info->fields.push_back(std::move(field));
            const R made{};
            _info->defaults.push_back(Traits::ToValue(made.*member));
        } else if (_from) {
            _out->push_back(Traits::ToValue(_from->*member));
        } else if (_index < _in->size()) {
            Traits::FromValue((*_in)[_index], _to->*member);
        }
        ++_index;
        return *this;
    }
    RecordDeclarer& Range(double min, double max) {
        if (_info) {
            _info->fields.back().min = min;
            _info->fields.back().max = max;
        }
        return *this;
    }
    RecordDeclarer& Min(double min) {
        if (_info) _info->fields.back().min = min;
        return *this;
    }
    RecordDeclarer& EnumNames(std::vector<std::string> names) {
        if (_info) _info->fields.back().enumNames = std::move(names);
        return *this;
    }

private:
    RecordInfo* _info = nullptr;
    const R* _from = nullptr;
    FieldList* _out = nullptr;
    const FieldList* _in = nullptr;
    R* _to = nullptr;
    std::size_t _index = 0;
};

template <class R>
concept HasRecordDeclaration = !std::is_base_of_v<Object, R> && requires(RecordDeclarer<R> & d) {
    R::DeclareFields(d);
};

template <class R>
struct FieldTraits<R, std::enable_if_t<HasRecordDeclaration<R>>> {
    static constexpr FieldKind KIND = FieldKind::Record;
    static void Describe(FieldInfo& info) {
        static const std::shared_ptr<const RecordInfo> record = [] {
            auto made = std::make_shared<RecordInfo>();
            RecordDeclarer<R> declarer(*made);
            R::DeclareFields(declarer);
            return std::shared_ptr<const RecordInfo>(std::move(made));
        }();
        info.record = record;
    }
    static FieldValue ToValue(const R& r) {
        FieldList values;
        RecordDeclarer<R> declarer(r, values);
        R::DeclareFields(declarer);
        return FieldValue(std::move(values));
    }
    static void FromValue(const FieldValue& v, R& r) {
        const FieldList* values = std::get_if<FieldList>(&v.value);
        if (!values) return;
        RecordDeclarer<R> declarer(*values, r);
        R::DeclareFields(declarer);
    }
};

}  // namespace engine
