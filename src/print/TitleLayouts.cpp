#include "print/TitleLayouts.h"

namespace tolva::print {

using namespace fills;

namespace {


// A person's identity document, first marker the kind's name.
void identityDocument(std::vector<Fill>& out, int first) {
    out.push_back(text("idDokFl", first));
    out.push_back(text("SerDok", first + 1));
    out.push_back(text("NumDok", first + 2));
    out.push_back(text("DtDok", first + 3));
    out.push_back(text("NameOrg", first + 4));
}

}  // namespace

std::vector<Block> OrgHeaderNew(bool withoutLocation) {
    std::vector<Block> out = {
        {RowSource::Header, 0, {lookup("idRegOrg", 4, 1), lookup("idRegOrg", 5, 2), orgName(4)}},
        {RowSource::Names, 0,
         {text("idopf", 3), text("NameC", 5), text("NameF", 6), text("NameN", 7), text("idLangN", 8),
          text("NameI", 9), text("idLangi", 10)}},
    };
    if (withoutLocation) return out;
    Block location{RowSource::Persons, 100042, {choiceNum("Num1", "1|2|3", 11), text("Txt1", 14)}};
    address(location.fills, 21);
    location.fills.insert(location.fills.end(), {cells("Indeks", 15, 20), cells("KodGorod", 29, 33),
                                                 cells("Telefon", 34, 40), cells("Fax", 41, 47)});
    out.push_back(std::move(location));
    return out;
}

std::vector<Block> OrgHeaderChange() {
    return {{RowSource::Header,
             0,
             {lookup("idRegOrg", 5, 2), orgName(4), text("idRegOrg", 1), text("idopf", 3), text("DtReg", 18),
              cells("OsnRegNum", 5, 17), cells("INN", 19, 28), cells("KPP", 29, 37)}}};
}

Block Applicant(int base, const char* options, int shift) {
    const int s = base + shift;
    Block b{RowSource::Persons, 100061, {choiceNum("Num1", options, base)}};
    std::vector<Fill>& f = b.fills;
    f.insert(f.end(), {text("FamFl", s), text("NameFl", s + 1), text("OtchFl", s + 2)});
    identityDocument(f, s + 15);
    address(f, s + 32);
    f.insert(f.end(), {text("idOKSM", s + 40), text("InAdr", s + 41), cells("INN", s + 3, s + 14),
                       cells("KodOrg", s + 20, s + 25), cells("Indeks", s + 26, s + 31),
                       cells("KodGorod", s + 42, s + 46), cells("Telefon", s + 47, s + 53),
                       cells("Fax", s + 54, s + 60)});
    return b;
}

Block ApplicantShort(int base, const char* options, int shift) {
    const int s = base + shift;
    return {RowSource::Persons,
            100061,
            {choiceNum("Num1", options, base), text("Txt1", s), text("FamFl", s + 1), text("NameFl", s + 2),
             text("OtchFl", s + 3)}};
}

std::vector<Block> P11001Title() {
    std::vector<Block> out = OrgHeaderNew(false);
    out.push_back({RowSource::Document,
                   0,
                   {count(10, 48), count(11, 49), docChoice("VxodCapit", "idvidkap", "", "1|2|3|4", 50),
                    docText("VxodCapit", "summa", "", 54), count(12, 55), count(15, 56)}});
    out.push_back(Applicant(57, "3|4|22", 3));
    return out;
}

std::vector<Block> P12001Title() {
    std::vector<Block> out = OrgHeaderNew(false);
    out.push_back({RowSource::Document,
                   0,
                   {count(10, 48), count(11, 49), kindChoice("100002|100003|100004|100005", 50), count(13, 54),
                    docChoice("VxodCapit", "idvidkap", "", "1|2|3|4", 55), docText("VxodCapit", "summa", "", 59),
                    // Like its neighbours, a declared number of sheets: the officials'.
                    count(12, 60), count(16, 61), count(17, 62), count(15, 63)}});
    out.push_back(Applicant(64, "2|22", 2));
    return out;
}

// Markers 38 to 47 are the section flags the print run puts on this sheet.
std::vector<Block> P13001Title() {
    std::vector<Block> out = OrgHeaderChange();
    out.push_back({RowSource::Document, 0, {docChoice("VxodProch", "num", " order by Num", "1|2", 48)}});
    out.push_back(Applicant(50, "2|5|22", 3));
    return out;
}

// Marker 37 is both the header's last KPP box and, in its second place, the flag of
// the branches that the print run puts on afterwards.
std::vector<Block> P13002Title() {
    std::vector<Block> out = OrgHeaderChange();
    out.push_back({RowSource::Document,
                   0,
                   {docText("VxodProch", "TextQ", " order by Num", 42),
                    docText("VxodProch", "TextN", " order by Num", 43)}});
    out.push_back(Applicant(44, "2|5|22", 3));
    return out;
}

// Markers 54 to 65 are the section flags and counts the print run puts on this sheet;
// 62 is not used.
std::vector<Block> P14001Title() {
    std::vector<Block> out = OrgHeaderChange();
    out.push_back({RowSource::Document,
                   0,
                   {kindChoice("100008|100026|100054", 38), docCells("VxodProch", "TextQ", " and num = 1", 41, 53)}});
    out.push_back(Applicant(66, "2|5|22", 3));
    return out;
}

std::vector<Block> P15001Title() {
    return {{RowSource::Header,
             0,
             {text("idRegOrg", 1), text("idopf", 3), text("DtReg", 18), text("IdRegOrg1", 19),
              lookup("idRegOrg", 5, 2), orgName(4), cells("OsnRegNum", 5, 17), cells("INN", 20, 29),
              cells("KPP", 30, 38)}},
            {RowSource::HandedIn, 100147, {text("DtDok", 39), text("NumDok", 40), text("KolList", 41)}},
            ApplicantShort(42, "9|10", 2)};
}

std::vector<Block> P15002Title() {
    std::vector<Block> out = OrgHeaderChange();
    out.push_back({RowSource::HandedInNum, 10000, {text("KolList", 38), text("DtDok", 39)}});
    out.push_back({RowSource::HandedInNum, 10001, {text("KolList", 40), text("DtDok", 41)}});
    out.push_back({RowSource::HandedInNum, 10002, {text("KolList", 42), text("DtDok", 43)}});
    out.push_back(ApplicantShort(44, "9|10", 2));
    return out;
}

std::vector<Block> P15003Title() {
    std::vector<Block> out = OrgHeaderChange();
    out.push_back({RowSource::HandedIn, 100148, {text("DtDok", 38), text("KolList", 39)}});
    out.push_back(ApplicantShort(40, "9|10", 2));
    return out;
}

std::vector<Block> P16001Title() {
    std::vector<Block> out = OrgHeaderChange();
    out.push_back({RowSource::Document, 0, {kindChoice("100018|100019", 38)}});
    out.push_back(Applicant(40, "", 0));
    return out;
}

std::vector<Block> P16003Title() {
    std::vector<Block> out = OrgHeaderChange();
    out.push_back(Applicant(38, "2|5|22", 3));
    return out;
}

// Marker 30 is not used.
std::vector<Block> P17001Title() {
    std::vector<Block> out = OrgHeaderNew(true);
    Block location{RowSource::Persons,
                   100042,
                   {choiceNum("Num1", "1|2|3", 11), text("Txt1", 14), text("FamFl", 15), text("NameFl", 16),
                    text("OtchFl", 17), cells("INN", 18, 29)}};
    identityDocument(location.fills, 31);
    location.fills.insert(location.fills.end(), {cells("KodOrg", 36, 41), cells("Indeks", 42, 47)});
    address(location.fills, 48);
    location.fills.insert(location.fills.end(),
                          {cells("KodGorod", 56, 60), cells("Telefon", 61, 67), cells("Fax", 68, 74)});
    out.push_back(std::move(location));
    out.push_back({RowSource::Earlier,
                   0,
                   {choice("Num1", "1|2", 75), text("RegNum", 77), text("DtReg", 78), text("idRegOrg", 79),
                    cells("INN", 80, 89), cells("KPP", 90, 98)}});
    out.push_back({RowSource::Document, 0, {count(10, 99), count(11, 100), count(13, 101), count(12, 102)}});
    Block applicant{RowSource::Persons,
                    100061,
                    {text("FamFl", 103), text("NameFl", 104), text("OtchFl", 105), cells("INN", 106, 117)}};
    identityDocument(applicant.fills, 118);
    applicant.fills.insert(applicant.fills.end(), {cells("KodOrg", 123, 128), cells("Indeks", 129, 134)});
    address(applicant.fills, 135);
    applicant.fills.insert(applicant.fills.end(),
                           {cells("KodGorod", 143, 147), cells("Telefon", 148, 154), cells("Fax", 155, 161)});
    out.push_back(std::move(applicant));
    return out;
}

}  // namespace tolva::print
