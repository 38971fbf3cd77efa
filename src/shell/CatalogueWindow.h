#pragma once
// "Каталог документов": the documents in work, by kind and in one of four orders;
// creating, opening, deleting, printing and unloading a document.
#include <memory>

#include "platform/Form.h"
#include "platform/Grid.h"

namespace tolva {

class FormDispatcher;

class CatalogueWindow : public vb::Form {
    Q_OBJECT
public:
    // The menu strip's buttons (Command2) and the two lists (Combo1).
    enum MenuButton { kCreate = 0, kEdit = 1, kDelete = 2, kHide = 3, kPrint = 4, kUnload = 5, kExit = 6 };
    enum ListBox { kKindList = 0, kSortList = 1 };
    // The lists' captions (Label1).
    enum ListCaption { kKindListCaption = 0, kSortListCaption = 1 };

    // Builds and loads the window: all documents in work, latest change first.
    explicit CatalogueWindow(QWidget* parent = nullptr);
    ~CatalogueWindow() override;

    // Fills a combo with the kinds offered for new documents, by name.
    void LoadVidReg(vb::ComboBox& combo);
    // Queries the list again by the chosen kind and order.
    void RefreshList();
    // Creates a document of the kind and opens it.
    void MakeNewDok(long kind);
    // True when the current document's last save found no errors; else the refusal box.
    bool CheckNoErr();

    // The menu commands.
    void EditCurrent();
    void DeleteCurrent();
    void PrintCurrent();
    void UnloadCurrent();
    void ExitCatalogue();

    // Printing and the unload file of a document that passed the gate.
    void PrintToWordHook(long idReg);
    void FileUnloadHook(long idReg);

    bool QueryUnload() override;

    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::ControlArray<vb::CommandButton> Command2{"Command2"};
    vb::CommandButton* Command3 = nullptr;
    vb::PictureBox* MenuBar = nullptr;
    vb::DataControl* Adodc = nullptr;
    vb::DataGrid* DataGrid = nullptr;

private:
    void listChanged();
    void setupColumns();
    // The grid's record set on the current row, or null when the list is empty.
    db::Recordset* currentRow();
    long currentId();
    // Opens a document, then shows its row again as the last save left it.
    void openDocument(long idReg);
    void showRowOf(long idReg);
    void rereadRowOf(long idReg);
    int rowOf(long idReg);
    bool requery(const QString& logTag);
    bool deleteDocument(long idReg);

    std::unique_ptr<FormDispatcher> dispatcher_;
    // While loading after the list could not be had: it is not queried again.
    bool loadFailed_ = false;
    // While the window loads, choosing the sort order leaves the query to the load's
    // own RefreshList that follows it.
    bool loading_ = false;
};

// Shows the catalogue modally; it is built anew for each showing. True when it was shown.
bool ShowKatalog(QWidget* parent = nullptr);

}  // namespace tolva
