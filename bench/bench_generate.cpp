// Makes a fresh program folder for the benchmarks: the cheque database as the program creates it,
// filled with N company and N customer cheques that look like a real business's ten years of
// cheques (Turkish names, banks, branches, the built-in statuses, dates over ten years, amounts
// of every size, some notes), plus the bank accounts, recipients and customers they were drawn
// from. The same N always gives the same rows.
//
// Run: build/bench/bench_generate <program-folder> <N>
//
// One transaction and one prepared statement per table, values bound straight from UTF-8
// buffers: a million of each takes seconds.
#include "data/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Fifty first names and fifty last names give 2,500 different person names.
const char *const FirstNames[] = {
    "Ahmet", "Mehmet", "Mustafa", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail", "Osman", "Yusuf",
    "Murat", "Ömer", "Ramazan", "Halil", "Süleyman", "Abdullah", "Mahmut", "Recep", "Salih", "Fatih",
    "Kadir", "Emre", "Hakan", "Serkan", "Gökhan", "Uğur", "Çağrı", "Erdoğan", "Şükrü", "Tuncay",
    "Fatma", "Ayşe", "Emine", "Hatice", "Zeynep", "Elif", "Meryem", "Şerife", "Zehra", "Sultan",
    "Hülya", "Gülşen", "Özlem", "Çiğdem", "Şule", "Derya", "Sevgi", "Ebru", "Gönül", "İpek",
};

const char *const LastNames[] = {
    "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk", "Aydın", "Özdemir",
    "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan", "Şimşek",
    "Polat", "Özcan", "Korkmaz", "Çakır", "Erdoğan", "Yavuz", "Can", "Acar", "Şen", "Aktaş",
    "Güler", "Yalçın", "Güneş", "Bozkurt", "Bulut", "Keskin", "Ünal", "Turan", "Gül", "Özer",
    "İşçi", "Kaplan", "Avcı", "Sarı", "Tekin", "Taş", "Köse", "Ateş", "Akın", "Uçar",
};

// Trades a firm is named after; with a family name and a legal form they make a company name.
const char *const Trades[] = {
    "İnşaat", "Tekstil", "Gıda", "Otomotiv", "Mobilya", "Nakliyat", "Elektrik", "Yapı Malzemeleri",
    "Kırtasiye", "Tarım Ürünleri", "Makine", "Ambalaj", "Kimya", "Hırdavat", "Petrol", "Turizm",
    "Matbaacılık", "Madencilik", "Plastik", "Beyaz Eşya",
};

// Appended after the family name and trade to make a company name.
const char *const LegalForms[] = {"Ltd. Şti.", "A.Ş.", "Tic. Ltd. Şti.", "San. ve Tic. A.Ş."};

const char *const Banks[] = {
    "Ziraat Bankası", "Türkiye İş Bankası", "Garanti BBVA", "Akbank", "Yapı Kredi Bankası",
    "Halkbank", "VakıfBank", "QNB Finansbank", "Denizbank", "TEB", "ING Bank", "Şekerbank",
    "Kuveyt Türk", "Albaraka Türk", "Türkiye Finans", "Odeabank", "Fibabanka", "Anadolubank",
};

const char *const Branches[] = {
    "Kadıköy", "Beşiktaş", "Şişli", "Üsküdar", "Ümraniye", "Bakırköy", "Beyoğlu", "Fatih",
    "Çankaya", "Keçiören", "Yenimahalle", "Ulus", "Konak", "Karşıyaka", "Bornova", "Alsancak",
    "Nilüfer", "Osmangazi", "İnegöl", "Seyhan", "Çukurova", "Muratpaşa", "Selçuklu", "Meram",
    "Tepebaşı", "Odunpazarı", "İzmit", "Gebze", "Çorlu", "Şahinbey", "Kayseri Merkez", "Eskişehir Sanayi",
    "Trabzon Merkez", "Samsun İlkadım", "Diyarbakır Ofis", "Erzurum Yakutiye", "Manisa Organize Sanayi",
    "Denizli Çarşı", "Antakya", "Muğla Bodrum",
};

const char *const Memos[] = {
    "Mal bedeli karşılığı",
    "Kira ödemesi",
    "Fatura karşılığı, vadesinde tahsil edilecek",
    "Avans",
    "Hakediş ödemesi",
    "Cari hesaba mahsuben",
    "Eski borç kapatma",
    "İskonto edildi, banka takipte",
    "Şoför teslim etti",
    "Müşteri ödeme gününü erteleme istedi",
    "Senet yerine verildi",
    "Yedek parça alımı",
    "Ağustos ayı kira bedeli",
    "Sipariş no 4521 ön ödemesi",
    "Çek fotokopisi dosyada",
};

// The number of rows written to each definition table: bank accounts, recipients and customers.
constexpr int DefinitionBankAccounts = 6;
constexpr int DefinitionRecipients = 400;
constexpr int DefinitionCustomers = 3000;

// Gives the element count of a built-in array at compile time, as an int.
template <typename T, size_t n>
constexpr int countOf(const T (&)[n])
{
    return int(n);
}

// Holds the single random sequence, seeded with a fixed value, from which every generated value is
// drawn. Any added or removed draw in main shifts every value after it, so the same N gives the
// same rows only while the order of the calls stays the same.
class Generator
{
public:
    explicit Generator(sqlite3 *db) : m_db(db), m_random(20260101) {}

    // Uses modulo n, so n must be above zero. For example, pick(100) returns 0 to 99.
    int pick(int n) { return int(m_random() % quint64(n)); }
    // True when pick(100) falls below `percent`; chance(30), for example, is true for 30 of the
    // 100 outcomes.
    bool chance(int percent) { return pick(100) < percent; }

    std::string personName()
    {
        return std::string(FirstNames[pick(countOf(FirstNames))]) + ' ' + LastNames[pick(countOf(LastNames))];
    }

    std::string companyName()
    {
        const char *family = LastNames[pick(countOf(LastNames))];
        const char *trade = Trades[pick(countOf(Trades))];
        const char *form = LegalForms[pick(countOf(LegalForms))];
        std::string name = std::string(family) + ' ' + trade + ' ' + form;
        // The column holds 40 characters; a long firm name is written shorter, as people do.
        if (characters(name) > 40)
            name = std::string(family) + ' ' + trade + " Ltd.";
        return name;
    }

    std::string digits(int count)
    {
        // The first digit is 1 to 9, so a number never starts with zero. `count` must be at least
        // 1 because s[0] is written.
        std::string s(size_t(count), '0');
        s[0] = char('1' + pick(9));
        for (int i = 1; i < count; ++i)
            s[size_t(i)] = char('0' + pick(10));
        return s;
    }

    // Account numbers as the banks print them: an IBAN or a branch-account pair.
    std::string accountNumber()
    {
        // Six in ten accounts get the IBAN-like form: "TR", two digits, then four groups of four
        // digits separated by spaces. The rest get four digits, a hyphen and eight digits.
        if (chance(60))
            return "TR" + digits(2) + " " + digits(4) + " " + digits(4) + " " + digits(4) + " " + digits(4);
        return digits(4) + "-" + digits(8);
    }

    // Most cheques are a few thousand lira; a few reach the hundreds of thousands.
    double amount()
    {
        // A lognormal draw with μ 9 and σ 1.3, whose median is e^9 ≈ 8,103.
        double value = m_spread(m_random);
        // Draws below 50 are replaced with 50 to 1,049, and draws above 5,000,000 are capped at
        // that value.
        if (value < 50)
            value = 50 + pick(1000);
        if (value > 5'000'000)
            value = 5'000'000;
        // Round figures are common on cheques; the rest carry kuruş.
        if (chance(55))
            return double(qint64(value / 100) * 100 + 100);
        return double(qint64(value * 100)) / 100.0;
    }

    const char *currency()
    {
        const int p = pick(100);
        // Gives TL for 88 of 100 outcomes, € for 7 and $ for 5. The returned literals are static,
        // as bindText's const char* overload needs.
        return p < 88 ? "TL" : p < 95 ? "€" : "$";
    }

    sqlite3 *m_db;
    std::mt19937_64 m_random;
    // μ and σ of the natural logarithm of a cheque amount, used by amount().
    std::lognormal_distribution<double> m_spread{9.0, 1.3};

private:
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives the number of
    // code points. For example, "Şti." is 5 bytes but 4 characters.
    static int characters(const std::string &utf8)
    {
        int n = 0;
        for (unsigned char c : utf8)
            n += (c & 0xC0) != 0x80;
        return n;
    }
};

// Prints SQLite's last error for `db` and exits with status 1, so the open transaction is never
// committed.
void fail(sqlite3 *db, const char *what)
{
    std::fprintf(stderr, "bench_generate: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
}

void exec(sqlite3 *db, const char *sql)
{
    // Runs one statement without a result callback; any result other than SQLITE_OK ends the
    // program.
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql);
}

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    // A length of −1 tells SQLite to read the SQL up to its terminating NUL.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(db, sql);
    return statement;
}

// Binds a UTF-8 text that stays alive until the row is stepped; an empty text is stored as null,
// as the program stores an empty field.
void bindText(sqlite3_stmt *s, int index, const std::string &text)
{
    // SQLITE_STATIC makes SQLite use the buffer without copying it. That is why main keeps every
    // bound string in a vector or in a variable declared outside the row loop, never in a
    // temporary.
    if (text.empty())
        sqlite3_bind_null(s, index);
    else
        sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_STATIC);
}

void bindText(sqlite3_stmt *s, int index, const char *text)
{
    // No empty-to-null rule here; the callers pass only string literals, which live for the whole
    // run.
    sqlite3_bind_text(s, index, text, -1, SQLITE_STATIC);
}

void step(sqlite3 *db, sqlite3_stmt *s)
{
    // Each insert must finish with SQLITE_DONE; anything else ends the program.
    if (sqlite3_step(s) != SQLITE_DONE)
        fail(db, "insert");
    sqlite3_reset(s);
    // Clearing the bindings makes every column not bound in the next row null. Without it, an
    // optional column such as the memo, the collection bank or the endorser would keep the
    // previous row's value.
    sqlite3_clear_bindings(s);
}

// Every day of the ten years the cheques fall in, as stored (ISO), so a row formats no date.
struct Days
{
    QDate first;
    std::vector<std::string> iso;

    // Holds the ISO text of every day from `from` to `to` inclusive, so iso[k] is the day k days
    // after `first`. For 2016-01-01 to 2025-12-31 that is 3,650 + 3 leap days = 3,653 entries.
    Days(const QDate &from, const QDate &to) : first(from)
    {
        for (QDate d = from; d <= to; d = d.addDays(1))
            iso.push_back(d.toString(Qt::ISODate).toStdString());
    }
    int count() const { return int(iso.size()); }
};

struct Customer
{
    std::string name, bank, branch, account;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Needs exactly a folder and a count that is not negative. atoll gives 0 for text that is not
    // a number, so such a count writes no cheques.
    if (argc != 3 || std::atoll(argv[2]) < 0) {
        std::fprintf(stderr, "usage: bench_generate <program-folder> <N>\n"
                             "  makes <program-folder>/cekler.sqlite with N company and N customer cheques\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const qint64 count = std::atoll(argv[2]);
    // Refuses a folder that already has a database, so no existing data is ever added to.
    if (QFileInfo::exists(Schema::databaseFile(folder))) {
        std::fprintf(stderr, "bench_generate: %s already exists; give a new folder\n",
                     qPrintable(Schema::databaseFile(folder)));
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    // The schema is created first, because the open below has no SQLITE_OPEN_CREATE flag and would
    // fail on a missing file.
    Schema::ensureDatabase(folder);

    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(Schema::databaseFile(folder).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        fail(db, "open");
    // A throw-away file: nothing is lost if the machine stops half-way.
    exec(db, "PRAGMA synchronous = OFF");
    // The journal is kept in memory, and a negative cache_size is read as KiB, so −65536 gives a
    // 64 MiB page cache.
    exec(db, "PRAGMA journal_mode = MEMORY");
    exec(db, "PRAGMA cache_size = -65536");
    // Everything up to the COMMIT at the end goes into this one transaction.
    exec(db, "BEGIN");

    Generator g(db);
    const Days days(QDate(2016, 1, 1), QDate(2025, 12, 31));
    // Statuses are used by position below: the company code reads indexes 0 to 2 and the customer
    // code indexes 0 to 5, so Schema must list at least that many.
    const std::vector<std::string> companyStatuses = [] {
        std::vector<std::string> out;
        for (const QString &s : Schema::companyStatuses())
            out.push_back(s.toStdString());
        return out;
    }();
    const std::vector<std::string> customerStatuses = [] {
        std::vector<std::string> out;
        for (const QString &s : Schema::customerStatuses())
            out.push_back(s.toStdString());
        return out;
    }();

    // The definition lists the entry forms offer.
    struct Account
    {
        std::string bank, branch, number;
    };
    std::vector<Account> accounts;
    {
        sqlite3_stmt *s = prepare(db, "INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI, HESAP_NUMARASI) "
                                      "VALUES (?,?,?)");
        for (int i = 0; i < DefinitionBankAccounts; ++i) {
            // (i × 5) % 18 gives banks 0, 5, 10, 15, 2 and 7 for the six accounts, so each account
            // is at a different bank.
            accounts.push_back({Banks[(i * 5) % countOf(Banks)], Branches[g.pick(countOf(Branches))],
                                g.accountNumber()});
            bindText(s, 1, accounts.back().bank);
            bindText(s, 2, accounts.back().branch);
            bindText(s, 3, accounts.back().number);
            step(db, s);
        }
        sqlite3_finalize(s);
    }
    std::vector<std::string> recipients;
    {
        sqlite3_stmt *s = prepare(db, "INSERT INTO firmadan_ceki_alan (CEKI_ALAN_KISI) VALUES (?)");
        for (int i = 0; i < DefinitionRecipients; ++i) {
            // About 70 % of recipients are companies and the rest are people.
            recipients.push_back(g.chance(70) ? g.companyName() : g.personName());
            bindText(s, 1, recipients.back());
            step(db, s);
        }
        sqlite3_finalize(s);
    }
    std::vector<Customer> customers;
    {
        sqlite3_stmt *s = prepare(db, "INSERT INTO museri_bilgileri (ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO) "
                                      "VALUES (?,?,?,?)");
        for (int i = 0; i < DefinitionCustomers; ++i) {
            // About 60 % of customers are companies; each customer keeps the same bank, branch and
            // account on all of its cheques.
            customers.push_back({g.chance(60) ? g.companyName() : g.personName(), Banks[g.pick(countOf(Banks))],
                                 Branches[g.pick(countOf(Branches))], g.accountNumber()});
            bindText(s, 1, customers.back().name);
            bindText(s, 2, customers.back().bank);
            bindText(s, 3, customers.back().branch);
            bindText(s, 4, customers.back().account);
            step(db, s);
        }
        sqlite3_finalize(s);
    }

    // Cheques written by the company: from its own accounts, to its recipients, numbered on.
    {
        sqlite3_stmt *s = prepare(db, "INSERT INTO firma_cek (VADE_TARIHI, CEK_TUTARI, BANKA_ADI, BANKA_SUBESI, "
                                      "HESAP_NUMARASI, CEK_NUMARASI, CEKI_ALAN, CEK_DURUMU, ACIKLAMA, PARATURU, "
                                      "KAYIT_TARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
        // Each account starts at its own number from 1,000,000 to 8,999,999 and counts up by one
        // per cheque.
        std::vector<qint64> nextCheque(accounts.size());
        for (size_t a = 0; a < accounts.size(); ++a)
            nextCheque[a] = 1000000 + g.pick(8000000);
        std::string chequeNumber;
        for (qint64 i = 0; i < count; ++i) {
            const int a = g.pick(int(accounts.size()));
            const int due = g.pick(days.count());
            // The entry date falls up to 119 days before the due date, but never before the first
            // day of the range.
            const int entry = std::max(0, due - g.pick(120));
            chequeNumber = std::to_string(nextCheque[size_t(a)]++);
            // Older cheques are mostly paid; those still ahead are mostly not.
            const int p = g.pick(100);
            // A cheque counts as past when it falls due more than 90 days before the last day of
            // the range.
            const bool past = due < days.count() - 90;
            // Past cheques: 85 % get status 1, 8 % status 2 and 7 % status 0. Later cheques: 90 %
            // get status 0 and 10 % status 1.
            const std::string &status = past ? (p < 85 ? companyStatuses[1] : p < 93 ? companyStatuses[2]
                                                                                     : companyStatuses[0])
                                             : (p < 90 ? companyStatuses[0] : companyStatuses[1]);
            bindText(s, 1, days.iso[size_t(due)]);
            sqlite3_bind_double(s, 2, g.amount());
            bindText(s, 3, accounts[size_t(a)].bank);
            bindText(s, 4, accounts[size_t(a)].branch);
            bindText(s, 5, accounts[size_t(a)].number);
            bindText(s, 6, chequeNumber);
            bindText(s, 7, recipients[size_t(g.pick(int(recipients.size())))]);
            bindText(s, 8, status);
            // One cheque in five gets a memo; otherwise column 9 stays null because step() cleared
            // the bindings.
            if (g.chance(20))
                bindText(s, 9, Memos[g.pick(countOf(Memos))]);
            bindText(s, 10, g.currency());
            bindText(s, 11, days.iso[size_t(entry)]);
            step(db, s);
        }
        sqlite3_finalize(s);
    }

    // Cheques received from customers, some endorsed on to others.
    {
        sqlite3_stmt *s = prepare(
            db, "INSERT INTO museri_cek (CEK_CIROLU, CIRO_EDEN, VADE_TARIHI, CEK_TUTARI, CEK_NUMARASI, HESAPSAHIBI, "
                "BANKASI, SUBESI, HESAPNO, CEK_DURUM, TAHSIL_BANKA, TAHSIL_SUBE, KIME_CIRO, ACIKLAMA, PARATURU, "
                "KAYIT_TARIHI, KESIDECI, CEK_TAKIP_NO) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        std::string chequeNumber, endorser, endorsedTo, tracking;
        for (qint64 i = 0; i < count; ++i) {
            const Customer &c = customers[size_t(g.pick(int(customers.size())))];
            const int due = g.pick(days.count());
            const int entry = std::max(0, due - g.pick(150));
            // One in four cheques is endorsed, and only those get an endorser name; an empty name
            // is stored as null.
            const bool endorsed = g.chance(25);
            // The drawer is the account holder; an endorsed cheque came to us from someone else.
            endorser = endorsed ? (g.chance(50) ? g.companyName() : g.personName()) : std::string();
            chequeNumber = g.digits(7);
            // The tracking number runs TK-1, TK-2 and so on, one per cheque.
            tracking = "TK-" + std::to_string(i + 1);
            const int p = g.pick(100);
            const bool past = due < days.count() - 90;
            // Past cheques: 60 % get status 1, 15 % status 5, 10 % status 3, 8 % status 2 and 7 %
            // status 4. Later cheques: 70 % get status 0, 15 % status 3 and 15 % status 5.
            const std::string &status = customerStatuses[size_t(
                past ? (p < 60 ? 1 : p < 75 ? 5 : p < 85 ? 3 : p < 93 ? 2 : 4) : (p < 70 ? 0 : p < 85 ? 3 : 5))];
            // Only cheques with status 1 or 3 get a collection bank and branch; for all others,
            // columns 11 and 12 stay null.
            const bool atBank = status == customerStatuses[1] || status == customerStatuses[3];
            const bool passedOn = status == customerStatuses[5];
            endorsedTo = passedOn ? recipients[size_t(g.pick(int(recipients.size())))] : std::string();
            // The collection account is drawn for every row, even when it goes unused, so the
            // random sequence does not depend on the status.
            const Account &collection = accounts[size_t(g.pick(int(accounts.size())))];

            sqlite3_bind_int(s, 1, endorsed ? 1 : 0);
            bindText(s, 2, endorser);
            bindText(s, 3, days.iso[size_t(due)]);
            sqlite3_bind_double(s, 4, g.amount());
            bindText(s, 5, chequeNumber);
            bindText(s, 6, c.name);
            bindText(s, 7, c.bank);
            bindText(s, 8, c.branch);
            bindText(s, 9, c.account);
            bindText(s, 10, status);
            if (atBank) {
                bindText(s, 11, collection.bank);
                bindText(s, 12, collection.branch);
            }
            bindText(s, 13, endorsedTo);
            if (g.chance(20))
                bindText(s, 14, Memos[g.pick(countOf(Memos))]);
            bindText(s, 15, g.currency());
            bindText(s, 16, days.iso[size_t(entry)]);
            bindText(s, 17, c.name);
            bindText(s, 18, tracking);
            step(db, s);
        }
        sqlite3_finalize(s);
    }

    exec(db, "COMMIT");
    // Closing succeeds only once every statement has been finalized, as each block above does.
    if (sqlite3_close(db) != SQLITE_OK)
        fail(db, "close");
    std::printf("%s: %lld company and %lld customer cheques in %lld ms\n", qPrintable(Schema::databaseFile(folder)),
                count, count, timer.elapsed());
    return 0;
}
