// The tables of the database in their full column order.
#include "common/db/schema.h"

namespace db {

namespace {
using T = ColumnType;
using Cols = QList<ColumnDef>;
// The column builders turn a name and size into a ColumnDef. notNull defaults to false even for
// key columns, because createStatements adds NOT NULL to each column listed in the primary key:
// chr("E_CO", 3) alone is nullable, but becomes NOT NULL in CTBEMPR2, where E_CO is the key. For
// CHAR the length is fixed, and some servers return the value padded with blanks, which
// Query::text removes.
[[maybe_unused]] ColumnDef chr(const char* name, int n, bool notNull = false) { return {QString::fromLatin1(name), T::Char, n, 0, notNull}; }
// n is the longest text the column is declared for. SQLite does not enforce it, so a value that is
// too long may pass there and be rejected by another server.
[[maybe_unused]] ColumnDef vch(const char* name, int n, bool notNull = false) { return {QString::fromLatin1(name), T::Varchar, n, 0, notNull}; }
[[maybe_unused]] ColumnDef dat(const char* name, bool notNull = false) { return {QString::fromLatin1(name), T::Date, 0, 0, notNull}; }
// For columns that must keep the time of day along with the date, such as T_DAT of BILTRANS; a
// column that needs only the day uses dat.
[[maybe_unused]] ColumnDef tms(const char* name, bool notNull = false) { return {QString::fromLatin1(name), T::Timestamp, 0, 0, notNull}; }
[[maybe_unused]] ColumnDef i32(const char* name, bool notNull = false) { return {QString::fromLatin1(name), T::Integer, 0, 0, notNull}; }
[[maybe_unused]] ColumnDef i16(const char* name, bool notNull = false) { return {QString::fromLatin1(name), T::SmallInt, 0, 0, notNull}; }
// p counts all the digits and s those after the point, so p lands in ColumnDef::length and s in
// scale. For example, 12 and 2 leave ten digits before the point, and 18 and 0 make a whole number
// of up to 18 digits.
[[maybe_unused]] ColumnDef num(const char* name, int p, int s, bool notNull = false) { return {QString::fromLatin1(name), T::Numeric, p, s, notNull}; }
// Builds the column list of both primary keys and indexes. The order given is the order in the
// DDL, so it decides which leading columns a search can use. Spell each name exactly as in its
// ColumnDef: createStatements compares key names with case, and a key column spelled differently
// would miss its NOT NULL.
QStringList key(std::initializer_list<const char*> cols)
{
    QStringList k;
    for (const char* c : cols) k << QString::fromLatin1(c);
    return k;
}
// An index in the server's default order: vazios_primeiro stays false, so createIndexStatement
// writes the bare column names on PostgreSQL too.
IndexDef idx(const char* name, std::initializer_list<const char*> cols)
{
    // The name must be unique in the whole database, not just in its table, since indice_existe
    // searches by name alone. An index whose name is already taken is skipped by
    // cria_indices_ausentes, so changing the columns under an old name leaves existing databases
    // with the old index.
    return {QString::fromLatin1(name), key(cols)};
}
// An index a look-up pages by (see IndexDef::vazios_primeiro).
IndexDef idx_consulta(const char* name, std::initializer_list<const char*> cols)
{
    // The true sets vazios_primeiro. On PostgreSQL, IX_MANCARRO_PLACA becomes (C_EMP,C_CON NULLS
    // FIRST,C_PLA NULLS FIRST,C_COD): C_EMP and C_COD belong to the primary key, cannot be null
    // and so get no suffix. The other servers receive the plain column list.
    return {QString::fromLatin1(name), key(cols), true};
}

// Money and unit values: four decimals, as the Money type holds them.
ColumnDef mny(const char* name) { return num(name, 15, 4); }
// Distances, percentages, indexes and coefficients.
ColumnDef real(const char* name) { return num(name, 12, 4); }

// Columns another module keeps in a shared table; this system only fills them on insertion.
// They are named after the table's prefix and their position ("L_R032", "F_R06").
constexpr int texto_reservado = 20;
// Pads the position with zeros to three digits, so 47 gives "L_R047" and 196 gives "L_R196". The
// prefix is fixed to "L_", which suits RECLINHA only; the reserved columns of other tables are
// named where they are listed.
QString reservedName(int position) { return QStringLiteral("L_R%1").arg(position, 3, 10, QChar(u'0')); }
// Appends the text columns from..to, both ends included: 32 to 41 adds ten. Columns are only
// appended at the end, so from must be the current column count plus one; otherwise the number in
// the name no longer matches the real position. A range with from above to adds nothing.
void reservedTexts(Cols& c, int from, int to)
{
    for (int p = from; p <= to; ++p) c << ColumnDef{reservedName(p), T::Varchar, texto_reservado, 0, false};
}
// The numeric counterpart of reservedTexts, with the same inclusive range and the same need to
// start right after the last column. Precision and scale are those of mny.
void reservedNumbers(Cols& c, int from, int to)
{
    for (int p = from; p <= to; ++p) c << ColumnDef{reservedName(p), T::Numeric, 15, 4, false};
}

// Assembles one TableDef. An empty primaryKey means that no PRIMARY KEY clause is written, so the
// table accepts repeated rows. As owned comes last, a caller that sets it must also pass the index
// list, even an empty {}.
TableDef table(const char* name, Cols columns, QStringList primaryKey, QList<IndexDef> indexes = {}, bool owned = true)
{
    // The lists arrive by value and are moved on, so building the schema does not copy each one
    // again.
    return {QString::fromLatin1(name), std::move(columns), std::move(primaryKey), std::move(indexes), owned};
}

// The tables that belong to other modules, each marked owned = false. On an empty database
// altera_estrutura creates them with the rest. On a database that already has tables they are not
// created, and cria_esquema throws naming the ones that are absent.
QList<TableDef> referenceTables()
{
    // Only the columns listed here are created, so a table made by this program can be narrower
    // than the one its own module would make. The indexes matter on existing databases too: the
    // version 4 upgrade adds them to these tables when the table is there and the index is not.
    return {
        table("CTBEMPR2", {chr("E_CO", 3), vch("E_NO", 40)}, key({"E_CO"}), {}, false),
        table("USUARIOS",
              {chr("U_COD", 10), vch("U_NOM", 40), chr("U_SEN", 10), chr("U_LIB", 1), vch("U_SI13", 160), i32("U_NUM")},
              key({"U_COD"}), {}, false),
        table("MANCARRO",
              {chr("C_EMP", 3), chr("C_COD", 8), vch("C_PLA", 8), vch("C_CNU", 20), i32("C_CFA"), i32("C_CMO"),
               chr("C_CON", 1)},
              key({"C_EMP", "C_COD"}),
              // The vehicle look-up pages by each title's column then the code, within company and condition.
              {idx_consulta("IX_MANCARRO_PLACA", {"C_EMP", "C_CON", "C_PLA", "C_COD"}),
               idx_consulta("IX_MANCARRO_CHASSI", {"C_EMP", "C_CON", "C_CNU", "C_COD"}),
               idx_consulta("IX_MANCARRO_FABRICACAO", {"C_EMP", "C_CON", "C_CFA", "C_COD"}),
               idx_consulta("IX_MANCARRO_MODELO", {"C_EMP", "C_CON", "C_CMO", "C_COD"})},
              false),
        // The account look-up pages by description then code, within the company.
        table("CPGCONTA", {chr("C_EM", 3), chr("C_CO", 4), vch("C_DE", 40), chr("C_SN", 1)}, key({"C_EM", "C_CO"}),
              {idx_consulta("IX_CPGCONTA_DESCRICAO", {"C_EM", "C_DE", "C_CO"})}, false),
        table("CPGBANCO", {chr("B_EM", 3), chr("B_CO", 3), vch("B_DE", 40), chr("B_CTB2", 3)}, key({"B_EM", "B_CO"}),
              {}, false),
        table("FOLFUNCI", {chr("FP_COD", 6), vch("FP_NOM", 40)}, key({"FP_COD"}), {}, false),
        table("FOLFUNCA", {chr("F_EM", 3), chr("F_CO", 3), vch("F_DE", 30), i32("F_GR")}, key({"F_EM", "F_CO"}), {},
              false),
        table("FOLCONDI", {chr("C_CO", 2), vch("C_DE", 30)}, key({"C_CO"}), {}, false),
        table("RECMUNIC", {chr("M_COD", 7), vch("M_DES", 40)}, key({"M_COD"}), {}, false),
        table("RECPONTO", {chr("P_COD", 2)}, key({"P_COD"}), {}, false),
    };
}

// RECLINHA: 196 columns, most of them kept by the revenue module.
Cols colunasLinha()
{
    // Positions 1 to 23. The appends below continue from 24, so a column added or removed here
    // shifts all that follows and makes the numbers in the L_R names wrong.
    Cols c = {chr("L_EMP", 3), chr("L_COD", 3), vch("L_PRE", 6), chr("L_OFI", 4), vch("L_DES", 40), vch("L_TIP", 50),
              dat("L_INI"), vch("L_ORG", 8), i32("L_VIA"), i32("L_LIS"), real("L_KMO"), real("L_KMR"), real("L_KMI"),
              real("L_PMA"), i32("L_OFE"), i32("L_CDU1"), i32("L_CSA1"), i32("L_CDO1"), i32("L_CFE1"), i32("L_CDU2"),
              i32("L_CSA2"), i32("L_CDO2"), i32("L_CFE2")};
    // 24-26 and 28-29 complete the revenue module's vehicle figures per day type and shift.
    c << num("L_VDU1", 15, 4) << num("L_VSA1", 15, 4) << num("L_VDO1", 15, 4);
    // Position 27 is an integer between numeric neighbours. The types in this stretch go by
    // position and not by name: 24-26 and 28-29 are numeric, while 27, 30 and 31 are integers.
    c << i32("L_VFE1");
    c << num("L_VDU2", 15, 4) << num("L_VSA2", 15, 4);
    c << i32("L_VDO2") << i32("L_VFE2");
    // 31 columns stand before this call, hence the start at 32.
    reservedTexts(c, 32, 41);
    // Positions 42 to 46, between two reserved ranges.
    c << chr("L_CPI", 2) << real("L_CFC") << i32("L_AGRUP") << real("L_KMA") << real("L_KMB");
    // The longest reserved run: 114 columns, L_R047 to L_R160.
    reservedNumbers(c, 47, 160);
    // Positions 161 and 162; the reserved names resume at L_R163.
    c << chr("L_TEMPO", 5) << chr("L_GUIA", 1);
    // From here to 190 the reserved columns alternate between text and number: 163-166 text,
    // 167-174 numeric, 175-177 text, 178-190 numeric. The ranges must stay adjacent, without gaps
    // or overlap, since a gap shifts positions and an overlap repeats a column name, which CREATE
    // TABLE rejects.
    reservedTexts(c, 163, 166);
    reservedNumbers(c, 167, 174);
    reservedTexts(c, 175, 177);
    reservedNumbers(c, 178, 190);
    // The line's code in the external timetable source.
    c << vch("LP_DUT", 7);
    // LP_DUT took position 191, so the reserved names skip that number.
    reservedTexts(c, 192, 195);
    // A range of one column, the last: the list ends at exactly 196.
    reservedNumbers(c, 196, 196);
    return c;
}

// Builds the 20 columns of RECPARAM: the company key, then 19 reserved columns whose types come
// from a string with one letter per position.
Cols colunasParametrosReceita()
{
    // One row per company; only the row of company "001" is ever written here, with fixed defaults.
    Cols c = {chr("P_EMP", 3)};
    // Holds exactly 19 letters, one for each pass of the loop below. The string and the loop's
    // bounds must change together: one letter fewer and the last pass would read the terminating
    // zero and silently make a text column.
    const char tipos[] = "NNTNTNNTTTNNTTTNTTT";  // positions 2..20: N number, T text
    // p is the column's position in the table, so its letter is at p - 2. For p = 4 that is index
    // 2, a T, which gives P_R04 as text; for p = 2 it is index 0, an N, which gives P_R02 as an
    // integer.
    for (int p = 2; p <= 20; ++p) {
        const QString name = QStringLiteral("P_R%1").arg(p, 2, 10, QChar(u'0'));
        if (tipos[p - 2] == 'N') c << ColumnDef{name, T::Integer, 0, 0, false};
        else c << ColumnDef{name, T::Varchar, texto_reservado, 0, false};
    }
    return c;
}

// The columns of BILSECAO. Its key is S_DAT with S_COD, so the same section code can have one row
// per date, each with its own values; a query by code alone may return several rows.
Cols colunasSecao()
{
    // The four money groups differ in length: those ending in _A have five columns, those ending
    // in _E only four, with no TUT column. Code that walks the groups by position cannot use a
    // single step for both.
    return {chr("S_COD", 2), vch("S_DES", 30), real("S_COM"),
            mny("S_I_TAR_A"), mny("S_I_SEG_A"), mny("S_I_TUT_A"), mny("S_I_PED_A"), mny("S_I_OUT_A"),
            mny("S_V_TAR_A"), mny("S_V_SEG_A"), mny("S_V_TUT_A"), mny("S_V_PED_A"), mny("S_V_OUT_A"),
            mny("S_I_TAR_E"), mny("S_I_SEG_E"), mny("S_I_PED_E"), mny("S_I_OUT_E"),
            mny("S_V_TAR_E"), mny("S_V_SEG_E"), mny("S_V_PED_E"), mny("S_V_OUT_E"),
            real("S_KM_I"), real("S_KM_V"), chr("S_LOC1", 3), chr("S_LOC2", 3), dat("S_DAT"), chr("S_LINHA", 3),
            chr("S_GRAT", 1), mny("S_TAXA_I"), mny("S_TAXA_V")};
}

// The columns of BILAGENT, 35 in all. The numbered series are not contiguous: P_DES9 and P_SN13
// come at the end, away from P_DES1-8 and P_SN1-12.
Cols colunasAgencia()
{
    Cols c = {chr("A_COD", 6), vch("A_DES", 40), chr("A_TIP", 1), chr("A_FUN", 6), vch("A_NOM", 40), vch("A_DOC", 20),
              chr("P_REC1", 4), chr("P_REC2", 4), chr("P_REC3", 4), chr("P_REC4", 4),
              chr("P_DES1", 4), chr("P_DES2", 4), chr("P_DES3", 4), chr("P_DES4", 4),
              chr("P_DES5", 4), chr("P_DES6", 4), chr("P_DES7", 4), chr("P_DES8", 4)};
    // Positions 19 to 30. These numbers have no leading zero: P_SN1, not P_SN01.
    for (int n = 1; n <= 12; ++n) c << ColumnDef{QStringLiteral("P_SN%1").arg(n), T::Char, 1, 0, false};
    // Grouping P_DES9 or P_SN13 with the rest of its series would move the columns between them
    // and break readers that go by position.
    c << chr("P_BANCO", 3) << chr("P_USUARIO", 10) << i32("A_SRVP") << chr("P_DES9", 4) << chr("P_SN13", 1);
    return c;
}

// The 14 columns of FREFUNCI. The table's key is F_COD alone, without F_EMP, so an employee code
// can exist only once across all companies.
Cols colunasFuncionario()
{
    // Positions 6-8, 10, 11, 13 and 14 belong to the payroll module.
    return {chr("F_EMP", 3), chr("F_COD", 6), chr("F_CON", 2), vch("F_NOM", 40), chr("F_FUN", 3),
            vch("F_R06", texto_reservado), vch("F_R07", texto_reservado), num("F_R08", 15, 4), vch("F_APE", 20),
            vch("F_R10", texto_reservado), chr("F_R11", 2), chr("F_CCU", 7), vch("F_R13", texto_reservado),
            vch("F_R14", 7)};
}

// The 48 columns of BILPARAM, one row per company since P_EMP is the whole key.
Cols colunasParametros()
{
    // The 160 of E_SER4 is repeated in alarga_senha_do_email in schema.cpp, which widens the
    // column on older databases. If the size changes, new databases take it from here, but
    // existing ones need an upgrade step under a new version.
    Cols c = {chr("P_EMP", 3), chr("P_D01", 1), chr("P_D02", 1), chr("P_D03", 1), chr("P_D04", 1), chr("P_D05", 1),
              chr("P_D06", 1), chr("P_D07", 1),
              vch("P_R09", texto_reservado), vch("P_R10", texto_reservado), vch("P_R11", texto_reservado),
              num("P_R12", 15, 4), num("P_R13", 15, 4),
              chr("P_RES", 6), chr("P_OP1", 1), chr("P_OP2", 1), chr("P_OP3", 1), chr("P_SER_A", 2),
              chr("P_REC1", 4), chr("P_REC2", 4), chr("P_REC3", 4), chr("P_REC4", 4),
              chr("P_DES1", 4), chr("P_DES2", 4), chr("P_DES3", 4), chr("P_DES4", 4),
              chr("P_DES5", 4), chr("P_DES6", 4), chr("P_DES7", 4), chr("P_DES8", 4),
              vch("E_SER1", 50), i32("E_PORTA1"), vch("E_SER6", 50), i32("E_PORTA2"), vch("E_SER2", 50),
              vch("E_SER3", 30), vch("E_SER4", 160), chr("E_SER5", 1)};
    // E_SER4 keeps the protected form (common/cofre.h) of up to 20 characters of any kind.
    for (int n = 1; n <= 8; ++n) c << ColumnDef{QStringLiteral("C_MSG%1").arg(n), T::Varchar, 100, 0, false};
    // Positions 47 and 48, after the eight C_MSG columns at 39 to 46.
    c << vch("E_MAIL", 100) << chr("P_BLOQ", 20);
    return c;
}

// The 32 columns of BIL_RESUMO_BILHETERIA, one row per company, date and ticket office. The number
// in a name is not its place: BP_R_VLR5 is at position 31, after the BP_D columns, and the
// BP_D_QTD series starts at 5.
Cols colunasResumoBilheteria()
{
    // BP_FUNDOTROCO has two decimals, unlike the money columns built with mny, which have four; a
    // value with more decimals does not come back from it unchanged.
    return {chr("BP_EMP", 3), dat("BP_DAT"), chr("BP_BIL", 6), chr("BP_SIT", 1), chr("BP_USU", 10),
            i32("BP_R_QTD1"), mny("BP_R_VLR1"), i32("BP_R_QTD2"), mny("BP_R_VLR2"), i32("BP_R_QTD3"), mny("BP_R_VLR3"),
            mny("BP_R_VLR4"), mny("BP_D_CAR1"), mny("BP_D_CAR2"),
            mny("BP_D_VLR1"), mny("BP_D_VLR2"), mny("BP_D_VLR3"), mny("BP_D_VLR4"), mny("BP_D_VLR5"), mny("BP_D_VLR6"),
            mny("BP_D_VLR7"), mny("BP_D_VLR8"), mny("BP_D_VLR9"), mny("BP_D_VLR10"), mny("BP_D_VLR11"),
            mny("BP_D_VLR12"), i32("BP_D_QTD5"), i32("BP_D_QTD6"), i32("BP_D_QTD7"), mny("BP_D_VLR13"),
            mny("BP_R_VLR5"), num("BP_FUNDOTROCO", 12, 2)};
}

// The 43 columns of BIL_RESUMO_GERAL, one row per company and date.
Cols colunasResumoGeral()
{
    // Nine columns written out; the loops below then fill G_DES at 10-24, G_RES at 25-32 and,
    // after the two subtotals, G_TOT at 35-43.
    Cols c = {chr("G_EMP", 3), dat("G_DAT"), mny("G_SAL1"), mny("G_SAL2"), mny("G_SAL3"), mny("G_R06"), mny("G_R07"),
              mny("G_REC1"), mny("G_R09")};
    // Same type as mny, which takes a const char* name and so cannot take the QString built here.
    for (int n = 1; n <= 15; ++n) c << ColumnDef{QStringLiteral("G_DES%1").arg(n), T::Numeric, 15, 4, false};
    for (int n = 1; n <= 8; ++n) c << ColumnDef{QStringLiteral("G_RES%1").arg(n), T::Numeric, 15, 4, false};
    c << mny("G_SUB1") << mny("G_SUB2");
    for (int n = 1; n <= 9; ++n) c << ColumnDef{QStringLiteral("G_TOT%1").arg(n), T::Numeric, 15, 4, false};
    return c;
}

// The tables with owned left at true. The four named in tabelas_por_versao must stay in this list:
// aplica_versao looks each one up with tabela() and dereferences the result unchecked. A column
// added to a table here reaches only databases where that table is still to be created; existing
// ones need an upgrade step of their own.
QList<TableDef> ownedTables()
{
    // BILTRANS, BILBAIXA and BILMAPAT have an empty key, so the server does not stop the same row
    // from being inserted twice; whoever writes them must. In the other tables the key refuses the
    // second row. In BILBILHE, for example, a book is identified by company, series and first
    // ticket number, so two books of one series cannot start at the same number, though
    // overlapping ranges are not detected.
    return {
        // Lines
        // The line look-up pages by prefix or description then the code, within the company.
        table("RECLINHA", colunasLinha(), key({"L_EMP", "L_COD"}),
              {idx_consulta("IX_RECLINHA_PREFIXO", {"L_EMP", "L_PRE", "L_COD"}),
               idx_consulta("IX_RECLINHA_DESCRICAO", {"L_EMP", "L_DES", "L_COD"})}),
        table("RECITINE", {chr("I_EMP", 3), chr("I_LIN", 3), chr("I_SEN", 1), i32("I_SEQ"), vch("I_DES", 100)},
              key({"I_EMP", "I_LIN", "I_SEN", "I_SEQ"})),
        table("RECPARAM", colunasParametrosReceita(), key({"P_EMP"})),
        // Sections, associations and groups
        table("BILSECAO", colunasSecao(), key({"S_DAT", "S_COD"})),
        table("BILASSOL", {chr("AL_LIN", 3), chr("AL_SEC", 2)}, key({"AL_LIN", "AL_SEC"})),
        table("BILAGRUL", {chr("AGL_COD", 2), chr("AGL_LIN", 3)}, key({"AGL_COD", "AGL_LIN"})),
        table("BILAGRUS", {chr("AGS_COD", 2), chr("AGS_SEC", 2)}, key({"AGS_COD", "AGS_SEC"})),
        // Ticket offices, agencies, employees, holidays, localities, payment types
        // The point-of-sale look-up pages by name then code, within the type.
        table("BILAGENT", colunasAgencia(), key({"A_COD"}), {idx_consulta("IX_BILAGENT_NOME", {"A_TIP", "A_DES", "A_COD"})}),
        // The employee look-up pages by name or nickname then code.
        table("FREFUNCI", colunasFuncionario(), key({"F_COD"}),
              {idx_consulta("IX_FREFUNCI_NOME", {"F_NOM", "F_COD"}), idx_consulta("IX_FREFUNCI_APELIDO", {"F_APE", "F_COD"})}),
        table("RECFERIA", {dat("F_DA"), vch("F_FE", 30)}, key({"F_DA"})),
        // The third column is written "I" on insertion and belongs to the revenue module.
        table("RECLOCAL", {chr("L_CO", 3), vch("L_DE", 20), chr("L_SIT", 1)}, key({"L_CO"})),
        table("BILTIPOP", {chr("T_COD", 2), vch("T_DES", 30)}, key({"T_COD"})),
        // Ticket-book stock
        table("BILTALAO", {chr("T_COD", 2), vch("T_DES", 20), chr("T_AGL", 2), chr("T_AGS", 2), i32("T_QTD")},
              key({"T_COD"})),
        // B_PAS: one character per ticket, at most the first 100 tickets of a book.
        table("BILBILHE",
              {chr("B_EMP", 3), vch("B_DOC", 10), chr("B_SER", 2), i32("B_INI"), i32("B_FIN"), i32("B_QTD"),
               dat("B_DAT"), chr("B_SIT", 1), chr("B_FUN", 6), tms("B_MOV"), vch("B_PAS", 100)},
              key({"B_EMP", "B_SER", "B_INI"}),
              {idx("IX_BILBILHE_PORTADOR", {"B_EMP", "B_SER", "B_SIT", "B_FUN"}),
               idx("IX_BILBILHE_ENTRADA", {"B_EMP", "B_DOC", "B_SER"})}),
        // T_DAT keeps the time of the transfer.
        table("BILTRANS",
              {chr("T_EMP", 3), chr("T_SER", 2), tms("T_DAT"), i32("T_INI"), i32("T_FIN"), i32("T_QTD"),
               chr("T_SIT", 1), chr("T_FUN", 6), i32("T_DOC")},
              {},
              {idx("IX_BILTRANS_DATA", {"T_EMP", "T_SER", "T_DAT"}),
               idx("IX_BILTRANS_DOCUMENTO", {"T_EMP", "T_SER", "T_DOC"})}),
        table("BILBAIXA",
              {chr("BX_EMP", 3), dat("BX_DAT"), chr("BX_HOR", 5), chr("BX_SER", 2), i32("BX_TAL"), i32("BX_INI"),
               i32("BX_FIN"), chr("BX_SIT", 1)},
              {}),
        table("BILREQUERIMENTO",
              {chr("R_EMP", 3), dat("R_DAT"), chr("R_SOL", 6), i32("R_QTD"), dat("R_ENV"), chr("R_RES", 6),
               i32("R_INI"), i32("R_FIN"), i32("R_TOT")},
              key({"R_EMP", "R_DAT", "R_SOL"})),
        table("BILTALAO_AGENCIA",
              {chr("EMPRESA", 3), i32("CODIGO"), chr("BILHETERIA", 6), dat("DATA"), i32("INICIANTE"),
               i32("ENCERRANTE")},
              key({"EMPRESA", "CODIGO"})),
        // Parameters, timetables and trip maps
        table("BILPARAM", colunasParametros(), key({"P_EMP"})),
        table("BILHORAR",
              {chr("H_EMP", 3), chr("H_TIP", 1), chr("H_LIN", 3), chr("H_SEN", 1), chr("H_HOR", 5), chr("H_CAR", 8),
               chr("H_MOT", 6), chr("H_UTI", 1), i32("H_SE1"), chr("H_SAB", 1), i32("H_SE2"), chr("H_DOM", 1),
               i32("H_SE3"), chr("H_FER", 1), i32("H_SE4"), dat("H_DAT"), vch("H_OBS", 40)},
              key({"H_EMP", "H_DAT", "H_TIP", "H_LIN", "H_SEN", "H_HOR"}),
              {idx("IX_BILHORAR_SERVICO", {"H_EMP", "H_DAT", "H_SE1"})}),
        table("BILMAPAV",
              {chr("V_EMP", 3), dat("V_DAT"), chr("V_HOR", 5), chr("V_LIN", 3), chr("V_SEN", 1), i32("V_SER"),
               chr("V_CAR", 8), chr("V_MOT", 6), chr("V_SIT", 1), chr("V_ESC", 1), i32("V_FIL"), i32("V_VENDIDO"),
               chr("V_ENTREGUE", 1), chr("V_LOCAL", 6), i32("V_GRAT1"), i32("V_GRAT2"), i32("V_GRAT3")},
              key({"V_EMP", "V_DAT", "V_HOR", "V_LIN", "V_SEN"}),
              {idx("IX_BILMAPAV_LINHA", {"V_EMP", "V_LIN", "V_DAT"}),
               idx("IX_BILMAPAV_MOTORISTA", {"V_EMP", "V_MOT", "V_DAT"})}),
        table("BILMAPAS",
              {chr("S_EMP", 3), dat("S_DAT"), chr("S_HOR", 5), chr("S_LIN", 3), chr("S_SEN", 1), chr("S_SEC", 2),
               i32("S_AGE_PAS"), mny("S_AGE_TAR"), mny("S_AGE_TAX"), mny("S_AGE_PED"), mny("S_AGE_OUT"),
               i32("S_TRA_PAS"), mny("S_TRA_TAR"), mny("S_TRA_SEG"), mny("S_TRA_TUT"), mny("S_TRA_OUT"),
               mny("S_AGE_SEG"), mny("S_TRA_PED"),
               i32("S_AGE_SEGU"), i32("S_AGE_TUTU"), i32("S_AGE_PEDU"), i32("S_AGE_OUTU"),
               i32("S_TRA_SEGU"), i32("S_TRA_TUTU"), i32("S_TRA_PEDU"), i32("S_TRA_OUTU")},
              key({"S_EMP", "S_DAT", "S_HOR", "S_LIN", "S_SEN", "S_SEC"}),
              {idx("IX_BILMAPAS_LINHA", {"S_EMP", "S_LIN", "S_DAT"})}),
        // T_DAT2 repeats the trip date.
        table("BILMAPAT",
              {chr("T_EMP", 3), dat("T_DAT"), chr("T_HOR", 5), chr("T_LIN", 3), chr("T_SEN", 1), chr("T_SEC", 2),
               chr("T_TIP", 1), chr("T_SER", 2), i32("T_INI"), i32("T_ENC"), dat("T_DAT2"), chr("T_LOC", 1),
               chr("T_FUN", 6)},
              {},
              {idx("IX_BILMAPAT_MAPA", {"T_EMP", "T_DAT", "T_HOR", "T_LIN", "T_SEN"}),
               idx("IX_BILMAPAT_PORTADOR", {"T_EMP", "T_LOC", "T_FUN"})}),
        // Ticket office and cash
        table("BIL_RESUMO_BILHETERIA", colunasResumoBilheteria(), key({"BP_EMP", "BP_DAT", "BP_BIL"})),
        table("BILDETALHES",
              {chr("D_EMP", 3), dat("D_DAT"), chr("D_BIL", 6), i32("D_TIP"), chr("D_CON", 4), i32("D_SEQ"),
               vch("D_DES", 60), i32("D_QTD"), mny("D_VLR"), vch("D_OBS", 10)},
              key({"D_EMP", "D_DAT", "D_BIL", "D_TIP", "D_CON", "D_SEQ"})),
        table("BIL_RESUMO_GERAL", colunasResumoGeral(), key({"G_EMP", "G_DAT"})),
        table("BILPOSICAO_CAIXA",
              {chr("PC_EMP", 3), dat("PC_DATA_COMPETENCIA"), dat("PC_DATA_SALDO"), mny("PC_SALDO_INICIAL"),
               mny("PC_RECEITA1"), mny("PC_RECEITA2"), mny("PC_OUTRAS_ENTRADAS"), mny("PC_SAIDA_CAIXA"),
               mny("PC_VALES_PENDENTES"), mny("PC_CAIXA_LIQUIDO"), mny("PC_MOEDAS_OUTROS"), mny("PC_DEPOSITAR1"),
               mny("PC_DEPOSITAR2"), mny("PC_DEPOSITAR3"), mny("PC_TOTAL_DEPOSITAR")},
              key({"PC_EMP", "PC_DATA_COMPETENCIA"})),
        // B1_SIT is always "A"; B1_USU is written empty.
        table("BILHETEIRO1",
              {chr("B1_EMP", 3), dat("B1_DAT"), chr("B1_BIL", 6), chr("B1_MAT", 6), chr("B1_SIT", 1),
               vch("B1_USU", 10), i32("B1_INI"), i32("B1_FIN"), i32("B1_TOT"), i32("B1_INI0"), i32("B1_FIN0"),
               i32("B1_TOT0"), i32("B1_VEN1"), mny("B1_VEN2"), i32("B1_CAN1"), mny("B1_CAN2"), i32("B1_TOT1"),
               mny("B1_TOT2")},
              key({"B1_EMP", "B1_DAT", "B1_BIL", "B1_MAT"})),
        // B2_SEQ: the line's row in its grid, from 1.
        table("BILHETEIRO2",
              {chr("B2_EMP", 3), dat("B2_DAT"), chr("B2_BIL", 6), chr("B2_MAT", 6), chr("B2_TIP", 1), i32("B2_SEQ"),
               chr("B2_LIN", 3), chr("B2_SEC", 2), chr("B2_SEN", 1), i32("B2_QTD"), mny("B2_VLR"), chr("B2_FPG", 2)},
              key({"B2_EMP", "B2_DAT", "B2_BIL", "B2_MAT", "B2_TIP", "B2_SEQ"})),
        table("BIL_DIF_BILHETEIRO",
              {chr("DB_EMP", 3, true), dat("DB_DAT", true), chr("DB_BIL", 6, true), num("DB_VLR", 12, 2),
               vch("DB_OBS", 60)},
              key({"DB_EMP", "DB_DAT", "DB_BIL"})),
        table("BILFORA", {chr("F_EMP", 3, true), chr("F_BIL", 6, true), dat("F_DAT", true), num("F_VLR", 12, 2)},
              key({"F_EMP", "F_BIL", "F_DAT"})),
        // Boarding and observed passengers
        table("BILEMBARQUE",
              {chr("EM_EMP", 3), chr("EM_CODCARRO", 3), dat("EM_DATA"), chr("EM_HORA", 5), chr("EM_CODFUNCI", 6),
               vch("EM_DESTINO", 15), i32("EM_QTD")},
              key({"EM_EMP", "EM_CODCARRO", "EM_DATA", "EM_HORA"})),
        // Which company and ticket office (whole code) recorded each boarding: BILEMBARQUE keeps
        // only the office's last three digits, which two offices may share.
        table("BILEMBAGENT",
              {chr("EA_EMP", 3), chr("EA_CODCARRO", 3), dat("EA_DATA"), chr("EA_HORA", 5), chr("EA_EMPRESA", 3),
               chr("EA_BIL", 6)},
              key({"EA_EMP", "EA_CODCARRO", "EA_DATA", "EA_HORA"})),
        table("BILFILMAGEM",
              {chr("F_EMP", 3, true), dat("F_DAT", true), chr("F_HOR", 5, true), chr("F_CAR", 8, true),
               chr("F_LIN", 3, true), chr("F_SEN", 1, true), chr("F_SEC", 2, true), num("F_PAS", 5, 0),
               num("F_GRAT1", 5, 0), num("F_GRAT2", 5, 0), num("F_GRAT3", 5, 0)},
              key({"F_EMP", "F_DAT", "F_HOR", "F_CAR", "F_LIN", "F_SEN", "F_SEC"})),
        // The program's own counters and workstation locks: one row per series or lock name.
        table("BILNUMERO", {vch("N_SERIE", 40), num("N_ULTIMO", 18, 0)}, key({"N_SERIE"})),
        // The settings a manager keeps per company (registry/ajustes_empresa.h).
        table("BILAJUSTES", {chr("AJ_EMP", 3), vch("AJ_NOME", 40), vch("AJ_VALOR", 400)}, key({"AJ_EMP", "AJ_NOME"})),
        // The origin and the kept-back range of each transfer receipt (stock/transferencias.h):
        // BILTRANS keeps neither and its columns are read positionally elsewhere.
        table("BILTRANS_ORIGEM",
              {chr("O_EMP", 3), chr("O_SER", 2), i32("O_DOC"), chr("O_SIT", 1), chr("O_FUN", 6), i32("O_RET_INI"),
               i32("O_RET_FIN")},
              key({"O_EMP", "O_SER", "O_DOC"})),
    };
}
}  // namespace

// The single list that creation, the upgrades and the search for missing tables all work from.
// altera_estrutura creates the tables in this order, and tabelas_ausentes names the missing ones
// in the same order.
const QList<TableDef>& tabelas()
{
    // Built once, on the first call, and constant afterwards. The pointers that tabela() and
    // TableDef::column() return for these tables point into this list, so they stay valid while
    // the program runs; returning a fresh list on each call would leave them dangling.
    static const QList<TableDef> all = referenceTables() + ownedTables();
    return all;
}

}  // namespace db
