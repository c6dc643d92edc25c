#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace annelid {

// One undoable change of a level. A batch runs its commands in three phases:
// every Prepare (take the touched entities out of the cell table), every Execute,
// then every Done (put them back at their new cells); undo is Prepare, Unexecute
// backward, Done backward.
class Command {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    virtual void Prepare() = 0;
    virtual void Execute() = 0;
    virtual void Unexecute() = 0;
    virtual void Done() = 0;
    virtual std::string_view TypeName() const = 0;
    // The debugging text: the type name unless a kind says more.
    virtual std::string ToString() const { return std::string(TypeName()); }
};

using CommandList = std::vector<std::unique_ptr<Command>>;

}  // namespace annelid
