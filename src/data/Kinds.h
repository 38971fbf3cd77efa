#pragma once
// The codes a document carries: its registration kind (Katalog.idVidReg, SpVidReg),
// its registration state (idSostReg) and the kinds of its appendix rows (the VidUl,
// VidFl and VidPodr columns, VxodPril.idVidReg). The codes are stored in the database
// and written into the unload file, so each value stands as it is; code that tests a
// kind names it here.

namespace RegistrationKind {
// Creation of a legal entity: founding (Р11001) and the four reorganisations (Р12001).
inline constexpr long Founding = 100001;
inline constexpr long Transformation = 100002;
inline constexpr long Merger = 100003;
inline constexpr long Division = 100004;
inline constexpr long SpinOff = 100005;
// Entry of an entity registered before 1 July 2002 (Р17001).
inline constexpr long EarlierRegistered = 100006;
// Changes: to the founding documents (Р13001), to the register's data alone (Р14001),
// the notice of changes (Р13002).
inline constexpr long CharterChange = 100007;
inline constexpr long DataChange = 100008;
inline constexpr long ChangeNotice = 100009;
// Liquidation notices (Р15001, Р15002, Р15003).
inline constexpr long LiquidationDecision = 100010;
inline constexpr long LiquidationCommission = 100011;
inline constexpr long JoiningCessation = 100012;
inline constexpr long InterimBalance = 100013;
// Liquidation (Р16001): by the founders' decision, by a court's decision.
inline constexpr long Liquidation = 100018;
inline constexpr long CourtLiquidation = 100019;
inline constexpr long MergerCessation = 100021;
// Cancelling an earlier liquidation decision (Р14001).
inline constexpr long LiquidationCancel = 100026;
// Cessation of a joined entity (Р16003), and the same at its location.
inline constexpr long JoinedCessation = 100027;
inline constexpr long JoinedCessationAtLocation = 100028;
// Correction of the applicant's errors (Р14001).
inline constexpr long ErrorCorrection = 100054;
// Farm households and unitary enterprises.
inline constexpr long FarmHeadEntrepreneur = 100062;
inline constexpr long FarmLiquidation = 100063;
inline constexpr long StateEnterpriseLiquidation = 100064;
inline constexpr long MunicipalEnterpriseLiquidation = 100065;
// Bankruptcy and court cases.
inline constexpr long Bankruptcy = 101010;
inline constexpr long BankruptcyLiquidation = 101019;
inline constexpr long BankruptcyStopped = 101026;
inline constexpr long CourtDecision = 102010;
inline constexpr long CourtDecisionLiquidation = 102019;
// Public associations (РО-1, РО-2).
inline constexpr long Association = 200001;
inline constexpr long AssociationChange = 200007;
inline constexpr long AssociationLiquidationDecision = 200010;
inline constexpr long AssociationLiquidation = 200018;
inline constexpr long AssociationCourtLiquidation = 200019;
inline constexpr long AssociationLiquidationCancel = 200026;
inline constexpr long AssociationBan = 200062;
// Religious organisations.
inline constexpr long ReligiousBan = 201063;
inline constexpr long Religious = 210001;
inline constexpr long ReligiousChange = 210007;
inline constexpr long ReligiousLiquidationDecision = 210010;
inline constexpr long ReligiousLiquidation = 210018;
inline constexpr long ReligiousCourtLiquidation = 210019;
inline constexpr long ReligiousLiquidationCancel = 210026;
// Invalid registration and invalid records.
inline constexpr long InvalidRegistration = 701001;
inline constexpr long InvalidRecords = 701101;

// The creation kinds: founding and the four reorganisations.
constexpr bool isCreation(long kind) { return kind >= Founding && kind <= SpinOff; }
}  // namespace RegistrationKind

namespace RegistrationState {
// Saved for further editing: the one state in which a document may be edited; a new
// document starts in it and every save writes it.
inline constexpr long SavedTemporarily = 100201;
}  // namespace RegistrationState

namespace AppendixKind {
// Rows of VxodFl (VidFl).
inline constexpr long LocationPerson = 100042;   // who is at the entity's location
inline constexpr long FounderPerson = 100045;    // founders that are natural persons
inline constexpr long Official = 100048;         // persons acting without a power of attorney
inline constexpr long Applicant = 100061;
inline constexpr long OtherApplicant = 100071;   // applicants for other kinds of registration
inline constexpr long FarmHousehold = 100079;    // farm households the entity is created from
// Rows of VxodUl (VidUl).
inline constexpr long FounderEntity = 100044;    // founders that are legal entities
inline constexpr long CeasingEntity = 100046;    // entities that cease (reorganised)
inline constexpr long JoinedToEntity = 100069;   // the entity joined to
inline constexpr long RegisterHolder = 100077;   // holder of the shareholders' register
inline constexpr long ManagingCompany = 100078;
// The documents handed in (VxodGDok).
inline constexpr long Document = 100055;
// Branches and representative offices (VxodFil, VidPodr).
inline constexpr long Branch = 100080;
inline constexpr long Representation = 100081;
// Kinds of economic activity (VxodOKVED).
inline constexpr long Activity = 100090;
// The one-row dialogs: names, the registration before 1 July 2002, charter capital.
inline constexpr long Names = 300001;
inline constexpr long EarlierRegistration = 300002;  // registration before 1 July 2002
inline constexpr long Capital = 300003;
}  // namespace AppendixKind
