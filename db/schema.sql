-- ТОЛВА database schema (SQLite 3).
--
-- Declared types are read by the program's record-set layer (PRAGMA table_info)
-- to tell each column's kind and text width, so only these spellings are used:
--   INTEGER   whole numbers, codes, ids, counts
--   BIGINT    whole numbers beyond 32 bits (amounts of up to 18 digits)
--   REAL      numbers with a fraction
--   VARCHAR(n) text of at most n characters
--   TEXT      long memo text
--   DATE      'YYYY-MM-DD'
--   DATETIME  'YYYY-MM-DD HH:MM:SS'
--   BOOLEAN   yes/no as 0/1
-- No collation is declared here: the program registers its own Russian
-- collation on the connection and names it in the queries that need it.
--
-- The column order of the document tables is part of the unload file format:
-- never reorder, rename or insert columns in them.
--
-- A reference table whose names are listed in Russian order carries the sort
-- key of the name (<column>_KEY: NAME_KEY from NAME), filled by the database
-- builder with the key of the program's collation (RU_KEY, also registered on
-- the program's connection): its plain order is the Russian order, so an index
-- on it gives the list in that order, and the query reads
--   ORDER BY NAME_KEY
-- in place of ORDER BY NAME COLLATE RU.
--
-- A reference table that is searched by name carries, after its other
-- columns, the name folded to capitals (<column>_UP: NAME_UP from NAME),
-- filled by the database builder with the program's own folding of Cyrillic
-- and Latin letters, and indexed: a search without regard to case reads
--   WHERE NAME_UP = UPPER_RU(?)
-- with UPPER_RU registered on the program's connection. Standard SQLite tools
-- read the file as it is; only these searches need the function.

PRAGMA foreign_keys = OFF;

------------------------------------------------------------------------------
-- Document tables
------------------------------------------------------------------------------

CREATE TABLE Katalog (
    idReg       INTEGER NOT NULL,
    idVidReg    INTEGER,
    idSostReg   INTEGER DEFAULT 100201,
    Name        VARCHAR(255),
    NoErr       BOOLEAN,
    Work        BOOLEAN,
    VidRegText  VARCHAR(255),
    DtStart     DATETIME,
    DtZap       DATETIME,
    PRIMARY KEY (idReg)
);

CREATE TABLE GSob (
    idReg       INTEGER NOT NULL,
    IdSostReg   INTEGER,
    IdRegOrg    INTEGER,
    IdRegOrg1   INTEGER,
    IdOpf       INTEGER,
    NameP       VARCHAR(255),
    NameP1      VARCHAR(255),
    NameP2      VARCHAR(255),
    NameP3      VARCHAR(255),
    NameC       VARCHAR(255),
    NameF       VARCHAR(255),
    KolP        INTEGER,
    OsnRegNum   VARCHAR(15),
    DtReg       DATE,
    INN         VARCHAR(12),
    KPP         VARCHAR(9),
    IdRegion    INTEGER,
    IdRaion     INTEGER,
    IdGorod     INTEGER,
    IdNasP      INTEGER,
    IdStreet    INTEGER,
    Dom         VARCHAR(50),
    Korp        VARCHAR(50),
    Kvart       VARCHAR(50),
    RegNum      VARCHAR(50),
    DtZap       DATE,
    PRIMARY KEY (idReg)
);

CREATE TABLE VxodUL (
    idReg       INTEGER NOT NULL,
    VidUl       INTEGER NOT NULL,
    Num         INTEGER NOT NULL,
    idOpf       INTEGER,
    Name        VARCHAR(255),
    NameP1      VARCHAR(255),
    NameP2      VARCHAR(255),
    NameP3      VARCHAR(255),
    Num1        BIGINT,       -- the contribution in roubles, up to 18 digits
    OsnRegNum   VARCHAR(15),
    DtReg       DATE,
    RegNum      VARCHAR(50),
    IdRegOrg    INTEGER,
    Indeks      VARCHAR(6),
    idRegion    INTEGER,
    idRaion     INTEGER,
    idGorod     INTEGER,
    idNasP      INTEGER,
    idStreet    INTEGER,
    Dom         VARCHAR(50),
    Korp        VARCHAR(50),
    Kvart       VARCHAR(50),
    txt1        VARCHAR(255),
    txt2        VARCHAR(255),
    KodGorod    VARCHAR(10),
    Telefon     VARCHAR(20),
    Fax         VARCHAR(20),
    INN         VARCHAR(12),
    KPP         VARCHAR(9),
    VidUchr     INTEGER,
    DtZap       DATE,
    PRIMARY KEY (idReg, VidUl, Num)
);

CREATE TABLE VxodFl (
    idReg       INTEGER NOT NULL,
    VidFl       INTEGER NOT NULL,
    Num         INTEGER NOT NULL,
    FamFl       VARCHAR(255),
    NameFl      VARCHAR(255),
    OtchFl      VARCHAR(255),
    Txt1        VARCHAR(255),
    INN         VARCHAR(12),
    IdDokFl     INTEGER,
    SerDok      VARCHAR(50),
    NumDok      VARCHAR(50),
    DtDok       DATE,
    NameOrg     VARCHAR(255),
    KodOrg      VARCHAR(10),
    Indeks      VARCHAR(6),
    IdRegion    INTEGER,
    IdRaion     INTEGER,
    IdGorod     INTEGER,
    IdNasP      INTEGER,
    IdStreet    INTEGER,
    Dom         VARCHAR(50),
    Korp        VARCHAR(50),
    Kvart       VARCHAR(50),
    nasp        VARCHAR(255),
    street      VARCHAR(255),
    KodGorod    VARCHAR(10),
    Telefon     VARCHAR(20),
    Fax         VARCHAR(20),
    IdOKSM      INTEGER,
    InAdr       VARCHAR(255),
    IdVidDolg   INTEGER,
    Num1        BIGINT,       -- the contribution of a founder, up to 18 digits
    Pstatus     INTEGER,
    DtZap       DATE,
    PRIMARY KEY (idReg, VidFl, Num)
);

CREATE TABLE VxodFil (
    idReg       INTEGER NOT NULL,
    VidPodr     INTEGER NOT NULL,
    Num1        INTEGER NOT NULL,
    Prich       INTEGER,
    indeks      VARCHAR(6),
    idRegion    INTEGER,
    idRaion     INTEGER,
    idGorod     INTEGER,
    idNasP      INTEGER,
    idStreet    INTEGER,
    Dom         VARCHAR(50),
    Korp        VARCHAR(50),
    Kvart       VARCHAR(50),
    KodGorod    VARCHAR(10),
    Telefon     VARCHAR(20),
    Fax         VARCHAR(20),
    AdresText   VARCHAR(255),
    DtZap       DATE,
    PRIMARY KEY (idReg, VidPodr, Num1)
);

CREATE TABLE VxodGDok (
    idReg       INTEGER NOT NULL,
    Num         INTEGER NOT NULL,
    IdVidDok    INTEGER,
    VidDokText  VARCHAR(255),
    NumDok      VARCHAR(60),
    DtDok       DATE,
    NameDok     VARCHAR(255),
    NameOrg     VARCHAR(255),
    KolList     INTEGER,
    NumDel      VARCHAR(25),
    Redak       INTEGER,
    VidPost     INTEGER,
    NameF       VARCHAR(255),
    DtZap       DATE,
    PRIMARY KEY (idReg, Num)
);

CREATE TABLE VxodOKVED (
    idReg       INTEGER NOT NULL,
    Num         INTEGER NOT NULL,
    OKVED       VARCHAR(20),
    Name        VARCHAR(500),
    IdTYPE      INTEGER,
    DtZap       DATE,
    PRIMARY KEY (idReg, Num)
);

CREATE TABLE VxodName (
    idReg       INTEGER NOT NULL,
    idOpf       INTEGER,
    NameP       VARCHAR(255),
    NameP1      VARCHAR(255),
    NameP2      VARCHAR(255),
    NameP3      VARCHAR(255),
    NameC       VARCHAR(255),
    NameF       VARCHAR(255),
    NameN       VARCHAR(255),
    idLangN     INTEGER,
    NameI       VARCHAR(255),
    IdLangI     INTEGER,
    DtZap       DATE,
    PRIMARY KEY (idReg)
);

CREATE TABLE VxodSved (
    idReg       INTEGER NOT NULL,
    Num1        INTEGER,
    RegNum      VARCHAR(1023),
    DtReg       DATE,
    idRegOrg    INTEGER,
    INN         VARCHAR(12),
    KPP         VARCHAR(9),
    DtZap       DATE,
    PRIMARY KEY (idReg)
);

CREATE TABLE VxodCapit (
    idReg       INTEGER NOT NULL,
    idVidKap    INTEGER,
    idVidIzm    INTEGER,
    Summa       VARCHAR(30),
    DtZap       DATE,
    PRIMARY KEY (idReg)
);

CREATE TABLE VxodProch (
    idReg       INTEGER NOT NULL,
    Num         INTEGER NOT NULL,
    TextQ       VARCHAR(255),
    TextN       VARCHAR(255),
    Num1        INTEGER,
    Num2        INTEGER,
    DtReg       DATE,
    DtZap       DATE,
    PRIMARY KEY (idReg, Num)
);

CREATE TABLE VxodPril (
    idReg       INTEGER NOT NULL,
    idVidReg    INTEGER NOT NULL,
    num2        INTEGER DEFAULT 0,
    num1        INTEGER DEFAULT 0,
    DtZap       DATE,
    PRIMARY KEY (idReg, idVidReg)
);

CREATE TABLE VxodForm (
    idReg       INTEGER NOT NULL,
    Num         INTEGER NOT NULL,
    TextQ       VARCHAR(10),
    DtZap       DATE,
    PRIMARY KEY (idReg, Num)
);

------------------------------------------------------------------------------
-- Reference tables (read only for the program)
------------------------------------------------------------------------------

-- Registration kinds.
CREATE TABLE SpVidReg (
    IdVidReg    INTEGER NOT NULL,
    NameReg     VARCHAR(255),
    NameRegP    VARCHAR(255),
    DoIt        BOOLEAN,
    PRIMARY KEY (IdVidReg)
);

-- Legal forms (OKOPF).
CREATE TABLE SpOPF (
    IdOPF       INTEGER NOT NULL,
    Name        VARCHAR(255),
    PRIMARY KEY (IdOPF)
);

-- Languages.
CREATE TABLE SpLang (
    IdVidLang   INTEGER NOT NULL,
    Name        VARCHAR(100),
    Iso         VARCHAR(3),
    PRIMARY KEY (IdVidLang)
);

-- Identity-document kinds with their series/number masks.
CREATE TABLE SpDUL (
    id          INTEGER NOT NULL,
    Name        VARCHAR(255),
    Mask        VARCHAR(50),
    PRIMARY KEY (id)
);

-- Countries (OKSM).
CREATE TABLE OKSM (
    Id          INTEGER NOT NULL,
    Name        VARCHAR(255),
    FullName    VARCHAR(255),
    Alfa2       VARCHAR(2),
    Alfa3       VARCHAR(3),
    NAME_UP     VARCHAR(255),
    PRIMARY KEY (Id)
);

-- Registering authorities; Reg is the region code (rg.code1).
CREATE TABLE SPRO1 (
    IdSPRO      INTEGER NOT NULL,
    NAIMK       VARCHAR(255),
    NAIM        VARCHAR(255),
    KOD         VARCHAR(10),
    Reg         INTEGER,
    DtStart     DATE,
    DtEnd       DATE,
    NAIM_UP     VARCHAR(255),
    PRIMARY KEY (IdSPRO)
);

-- Tax inspectorate codes (first four digits of an INN or KPP).
CREATE TABLE soun1 (
    kod         VARCHAR(4) NOT NULL,
    Reg         INTEGER,
    PRIMARY KEY (kod)
);

-- Posts of officials.
CREATE TABLE SpVidDolg (
    idVidDolg   INTEGER NOT NULL,
    Name        VARCHAR(255),
    PRIMARY KEY (idVidDolg)
);

-- Applicant kinds.
CREATE TABLE SpVidOtpr (
    idvidOtpr   INTEGER NOT NULL,
    Name        VARCHAR(255),
    PRIMARY KEY (idvidOtpr)
);

-- Applicant kinds allowed per registration kind.
CREATE TABLE SvRegOtpr (
    idVidReg    INTEGER NOT NULL REFERENCES SpVidReg (IdVidReg),
    idvidotpr   INTEGER NOT NULL REFERENCES SpVidOtpr (idvidOtpr),
    NumOtpr     INTEGER,
    Org         BOOLEAN,
    PRIMARY KEY (idVidReg, idvidotpr)
);

-- Kinds of documents handed in.
CREATE TABLE SpDokReg1 (
    idVidDok    INTEGER NOT NULL,
    NameK       VARCHAR(255),
    PRIMARY KEY (idVidDok)
);

-- Documents handed in per registration kind, in list order Num.
CREATE TABLE SvRegDok (
    idVidReg    INTEGER NOT NULL REFERENCES SpVidReg (IdVidReg),
    idVidDok    INTEGER NOT NULL REFERENCES SpDokReg1 (idVidDok),
    Num         INTEGER NOT NULL,
    PRIMARY KEY (idVidReg, idVidDok)
);

-- Activity classifier OKVED 2. KOD is the hierarchical key (a child's KOD
-- begins with its parent's), GRUP the level: 1 section, 2 class, 3 group,
-- 4 subgroup, 5 kind, 6 subkind.
CREATE TABLE SP_OKVED (
    id          INTEGER NOT NULL,
    OKVED       VARCHAR(20),
    KOD         VARCHAR(20),
    Name        VARCHAR(500),
    GRUP        INTEGER,
    NAME_UP     VARCHAR(500),
    PRIMARY KEY (id)
);

-- Address classifier: region, district, city, settlement, street.
-- Each level holds a row with id 0 that stands for "no such level".
CREATE TABLE rg (
    IDR         INTEGER NOT NULL,
    NAME        VARCHAR(255),
    IDX         VARCHAR(6),
    code1       INTEGER,
    NAME_UP     VARCHAR(255),
    PRIMARY KEY (IDR)
);

CREATE TABLE ds (
    IDD         INTEGER NOT NULL,
    IDR         INTEGER NOT NULL REFERENCES rg (IDR),
    NAME        VARCHAR(255),
    IDX         VARCHAR(6),
    NAME_UP     VARCHAR(255),
    PRIMARY KEY (IDD)
);

CREATE TABLE ct (
    IDC         INTEGER NOT NULL,
    IDD         INTEGER NOT NULL REFERENCES ds (IDD),
    NAME        VARCHAR(255),
    IDX         VARCHAR(6),
    NAME_UP     VARCHAR(255),
    PRIMARY KEY (IDC)
);

CREATE TABLE cn (
    IDN         INTEGER NOT NULL,
    IDC         INTEGER NOT NULL REFERENCES ct (IDC),
    NAME        VARCHAR(255),
    IDX         VARCHAR(6),
    NAME_UP     VARCHAR(255),
    PRIMARY KEY (IDN)
);

CREATE TABLE tabbr (
    IDA         INTEGER NOT NULL,
    FNAME       VARCHAR(100),
    SNAME       VARCHAR(20),
    PRIMARY KEY (IDA)
);

CREATE TABLE st (
    IDS         INTEGER NOT NULL,
    IDN         INTEGER NOT NULL REFERENCES cn (IDN),
    NAME        VARCHAR(255),
    IDX         VARCHAR(6),
    IDA         INTEGER REFERENCES tabbr (IDA),
    NAME_KEY    VARCHAR(765),
    NAME_UP     VARCHAR(255),
    PRIMARY KEY (IDS)
);

------------------------------------------------------------------------------
-- Register tables (filled from the registering authority; shipped empty)
------------------------------------------------------------------------------

-- Register records of entities; IdReg is the record's own id.
CREATE TABLE GosReg (
    IdReg       INTEGER NOT NULL,
    IdUl        INTEGER,
    RegNum      VARCHAR(15),
    DtReg       DATE,
    IdVidReg    INTEGER,
    PRIMARY KEY (IdReg)
);

-- Registered branches and representative offices, one row per unit and version.
CREATE TABLE UL_FIL (
    IdUL        INTEGER NOT NULL,
    IdVidFIL    INTEGER NOT NULL,
    Num         INTEGER NOT NULL,
    IdKorr      INTEGER NOT NULL DEFAULT 0,
    DtStart     DATE NOT NULL,
    DtEnd       DATE,
    indeks      VARCHAR(6),
    IdRegion    INTEGER,
    IdRaion     INTEGER,
    IdGorod     INTEGER,
    IdNasP      INTEGER,
    IdStreet    INTEGER,
    Dom         VARCHAR(50),
    Korp        VARCHAR(50),
    Kvart       VARCHAR(50),
    KodGorod    VARCHAR(10),
    Telefon     VARCHAR(20),
    Fax         VARCHAR(20),
    PRIMARY KEY (IdUL, IdVidFIL, Num, IdKorr, DtStart)
);

------------------------------------------------------------------------------
-- Indexes
------------------------------------------------------------------------------

-- Document look-ups: person search, entity search by OGRN and by INN/KPP.
CREATE INDEX VxodFl_FamFl       ON VxodFl (FamFl);
CREATE INDEX GSob_OsnRegNum     ON GSob (OsnRegNum);
CREATE INDEX GSob_INN_KPP       ON GSob (INN, KPP);
CREATE INDEX GSob_KPP           ON GSob (KPP);
CREATE INDEX VxodUL_OsnRegNum   ON VxodUL (OsnRegNum);
CREATE INDEX VxodUL_INN_KPP     ON VxodUL (INN, KPP);
CREATE INDEX Katalog_idVidReg   ON Katalog (idVidReg);

-- Reference look-ups.
CREATE INDEX SpVidReg_DoIt      ON SpVidReg (DoIt, NameReg);
CREATE INDEX SvRegDok_Kind_Num  ON SvRegDok (idVidReg, Num);
CREATE INDEX SPRO1_Reg          ON SPRO1 (Reg, DtStart, DtEnd);
CREATE INDEX SPRO1_Reg_NAIM     ON SPRO1 (Reg, NAIM);
CREATE UNIQUE INDEX SP_OKVED_OKVED ON SP_OKVED (OKVED);
CREATE INDEX SP_OKVED_KOD       ON SP_OKVED (KOD);
CREATE INDEX SP_OKVED_Name      ON SP_OKVED (Name);
CREATE INDEX SP_OKVED_GRUP_KOD  ON SP_OKVED (GRUP, KOD);
CREATE INDEX SP_OKVED_NAME_UP   ON SP_OKVED (NAME_UP);
CREATE INDEX SPRO1_NAIM_UP      ON SPRO1 (NAIM_UP);
CREATE INDEX OKSM_NAME_UP       ON OKSM (NAME_UP);

-- Address classifier: each level by its parent and name, and by name alone
-- for the name search; the region list by name and by code.
CREATE INDEX rg_NAME            ON rg (NAME);
CREATE INDEX rg_code1           ON rg (code1);
CREATE INDEX ds_IDR_NAME        ON ds (IDR, NAME);
CREATE INDEX ds_NAME            ON ds (NAME);
CREATE INDEX ct_IDD_NAME        ON ct (IDD, NAME);
CREATE INDEX ct_NAME            ON ct (NAME);
CREATE INDEX cn_IDC_NAME        ON cn (IDC, NAME);
CREATE INDEX cn_NAME            ON cn (NAME);
-- A settlement's streets in Russian order straight from the index, which also
-- holds what the list shows (name and street type), so that the rows of a
-- settlement of thousands of streets are read without a sort and without a
-- look-up of each row.
CREATE INDEX st_IDN_NAME_KEY    ON st (IDN, NAME_KEY, NAME, IDA);
CREATE INDEX st_NAME            ON st (NAME);
-- The folded names, for the searches without regard to case.
CREATE INDEX rg_NAME_UP         ON rg (NAME_UP);
CREATE INDEX ds_NAME_UP         ON ds (NAME_UP);
CREATE INDEX ct_NAME_UP         ON ct (NAME_UP);
CREATE INDEX cn_NAME_UP         ON cn (NAME_UP);
CREATE INDEX st_NAME_UP         ON st (NAME_UP);

-- Register look-ups.
CREATE INDEX GosReg_RegNum      ON GosReg (RegNum);
CREATE INDEX GosReg_IdUl        ON GosReg (IdUl);
