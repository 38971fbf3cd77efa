#include "data/CurrentDocument.h"

CurrentDocumentData& CurrentDocument() {
    static CurrentDocumentData doc;
    return doc;
}
