/*
 * Supplies the lookups and the append step of the object graph. Objects are known by their
 * position in the list, so the index from Add is what Value::Ref and Value::Inline take to point
 * at them.
 */
#include "data/NrbfGraph.h"

int NrbfGraph::ClassInfo::Find(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool NrbfGraph::Value::isInteger() const {
    if (kind != Kind::Primitive) {
        return false;
    }
    switch (primitive) {
        case PrimitiveType::Byte:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return true;
        default:
            return false;
    }
}

std::uint32_t NrbfGraph::Add(Object object) {
    objects.push_back(std::move(object));
    return static_cast<std::uint32_t>(objects.size() - 1);
}

// The view points into the shared ClassInfo, so it must not outlive it.
std::string_view NrbfGraph::ClassName(const Object& object) const {
    return object.kind == Object::Kind::Class && object.cls ? std::string_view(object.cls->name)
                                                            : std::string_view();
}
