/*
 * Turns the kind of value held into the phrase that decode errors put after "got".
 */
#include "host/core/field_value.h"

namespace host {

const char* FieldValue::KindName() const {
    // Case numbers follow the order of Storage's alternatives, so reordering that variant means
    // renumbering here.
    switch (value_.index()) {
        case 0:
            return "null";
        case 1:
            return "a boolean";
        case 2:
            return "an integer";
        case 3:
            return "a number";
        case 4:
            return "a string";
        case 5:
            return "a list";
        case 6:
            return "a record";
        default:
            return "an object reference";
    }
}

}  // namespace host
