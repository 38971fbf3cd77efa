#pragma once
// The error object of the program: a caught failure with the number, source and
// description that the log and the error boxes report.
#include <QString>
#include <exception>

namespace tolva {

class VbError : public std::exception {
public:
    VbError(long number, QString source, QString description, QString detail = {})
        : number(number), source(std::move(source)), description(std::move(description)),
          detail(std::move(detail)), utf8_(this->description.toUtf8()) {}
    const char* what() const noexcept override { return utf8_.constData(); }

    long number;
    QString source;
    // What the boxes show, in Russian.
    QString description;
    // The database engine's own text of the failure, for the log only (may be empty).
    QString detail;

private:
    QByteArray utf8_;
};

// Error numbers raised by the control layer and the record-set layer.
namespace vberr {
constexpr long kNoSuchControl = 340;      // control array element doesn't exist
constexpr long kNoSuchField = 3265;       // item not found in the collection
constexpr long kTypeMismatch = 13;
constexpr long kInvalidUse = 94;          // invalid use of Null
constexpr long kNotOpen = 3704;           // operation not allowed when the object is closed
constexpr long kNoCurrentRecord = 3021;   // BOF or EOF, no current record
constexpr long kReadOnly = 3251;          // the record set does not allow the operation
}

}  // namespace tolva
