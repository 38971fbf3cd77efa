#pragma once
// Word-processing documents (.docx) filled at numbered markers, without a word
// processor: a template package is read whole (libzip), its main text parsed
// (pugixml), and the positions of its markers "%" + three digits + "%" indexed in
// document order when it is loaded. A fill takes the first position of its marker not
// yet filled; text that a fill puts in is never searched again, so a value holding a
// marker's text is printed as it stands. Markers inside text boxes are not positions.
//
// A joined document is a blank document with sheets appended to it: each sheet is
// followed by a page break when another sheet comes after it. It is written with the
// package parts of its first sheet (styles, settings, content types) and that sheet's
// page setup.
#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolva {

class DocxDocument {
public:
    DocxDocument();
    ~DocxDocument();
    DocxDocument(DocxDocument&&) noexcept;
    DocxDocument& operator=(DocxDocument&&) noexcept;
    DocxDocument(const DocxDocument&) = delete;
    DocxDocument& operator=(const DocxDocument&) = delete;

    // Reads a package from a file. False, with a description of the failure in
    // *error, when the file is missing, is no zip package or has no readable main text.
    bool open(const QString& path, QString* error = nullptr);
    // A package from its parts (name -> bytes); the same checks as open.
    bool openParts(std::map<std::string, std::string> parts, QString* error = nullptr);
    // An independent copy of a loaded sheet with all its positions open again
    // (cheaper than reading the file once more).
    DocxDocument copy() const;
    bool isOpen() const;

    // Marker text: "%" + the number with at least three digits + "%".
    static QString markerText(int number);

    // Fills the first open position of the marker: the value takes the place of the
    // marker in the formatting of its first run (a line break becomes a break, a tab a
    // tab, other control characters are dropped, blanks are kept); centre centres the
    // paragraph that holds it. False when the marker has no open position. On a joined
    // document the sheets are searched in their order.
    bool fill(int number, const QString& text, bool centre);
    // Empties every open position (of the sheets too); returns how many there were.
    int clearMarkers();
    // The marker numbers of the open positions in document order (sheets included).
    std::vector<int> openMarkers() const;

    // Appends a filled sheet; a page break will separate it from the next sheet.
    void appendSheet(DocxDocument&& sheet);
    int sheetCount() const;
    DocxDocument& sheet(int index);

    // The main text as written: the sheets one after another, a page break between
    // them and none after the last.
    std::string documentXml() const;
    // Every part of the package as written.
    std::map<std::string, std::string> packageParts() const;
    // Writes the package to a temporary file beside path and renames it over path.
    // False, with a description in *error, when it cannot be written or renamed; an
    // older file at path is then left as it was.
    bool save(const QString& path, QString* error = nullptr) const;

    static const char* const kMainPart;  // "word/document.xml"

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Writes parts into a zip package at path (no temporary file, no rename): the
// benchmark's floor. save builds the same bytes and writes them whole (SafeFile).
bool WriteZipPackage(const QString& path, const std::map<std::string, std::string>& parts,
                     QString* error = nullptr);
// Reads every entry of a zip package. False when it cannot be read.
bool ReadZipPackage(const QString& path, std::map<std::string, std::string>& parts, QString* error = nullptr);

}  // namespace tolva
