/*
 * Gathers a state command from each generator under the root, leaves out nulls, and hands the
 * batch to the executor without running it; an earlier start session is replaced and destroyed.
 */
#include "commands/start_session.h"

#include "commands/command_generator.h"

namespace annelid {

void BuildStartSession(host::GameObject& levelRoot, World& world, Executor& executor) {
    CommandList snapshot;
    for (CommandGenerator* generator : levelRoot.GetComponentsInChildren<CommandGenerator>()) {
        if (auto command = generator->RetrieveCommand(world))
            snapshot.push_back(std::move(command));
    }
    auto session = executor.GetNewSession();
    session->AddCommandsToNewBatch(std::move(snapshot));
    executor.SetStartSession(std::move(session));
}

}  // namespace annelid
