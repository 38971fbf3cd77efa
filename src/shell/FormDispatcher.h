#pragma once
// Opening a document in the input form of its registration kind.
#include <functional>
#include <map>

namespace tolva {

// Starts an input form: the form reads CurrentDocument, shows itself modally and
// returns when the user has closed it.
using FormStart = std::function<void()>;

// The input forms by registration kind: only the kinds whose form is built.
std::map<long, FormStart> KindFormTable();
// Puts a form for a kind into the table, or takes it out with an empty function.
void SetKindForm(long kind, FormStart start);

class FormDispatcher {
public:
    // Hands the sheets, dialogs and look-ups to the input forms.
    FormDispatcher();
    // Releasing the dispatcher closes the shared connection, so that the next use
    // of the catalogue connects afresh.
    ~FormDispatcher();
    FormDispatcher(const FormDispatcher&) = delete;
    FormDispatcher& operator=(const FormDispatcher&) = delete;

    // Loads the document's context and runs its kind's input form; a kind without a
    // form is refused with a message.
    void ChooseForm(long idReg);
};

}  // namespace tolva
