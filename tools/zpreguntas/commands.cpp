// The teacher's commands on one question base.
#include "zpreguntas/commands.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <system_error>

#include "formats/question_records.h"
#include "game_state.h"
#include "platform/game_folders.h"
#include "zpreguntas/base_listing.h"
#include "zpreguntas/base_source.h"
#include "zpreguntas/class_results.h"
#include "zpreguntas/tool_files.h"

namespace zt::zpreguntas {
namespace {

namespace fs = std::filesystem;

// "1 pregunta", "2 preguntas"; with a verb before the number when given ("queda 1 byte").
std::string Plural(std::size_t n, const char* one, const char* many, const char* verbOne = "",
                   const char* verbMany = "") {
    return (n == 1 ? verbOne : verbMany) + std::to_string(n) + " " + (n == 1 ? one : many);
}

// The credits file beside a base: NAME.AUT, its name matched without regard to case as the game
// does.
std::optional<fs::path> CreditsBeside(const fs::path& pgs) {
    const fs::path dir = pgs.has_parent_path() ? pgs.parent_path() : fs::path(".");
    return FileIn(dir, pgs.stem().string() + ".AUT");
}

bool IsBaseFile(const fs::path& path) { return Lower(path.extension().string()) == ".pgs"; }

// A base opened to be read one record at a time (a base may be far larger than a teacher's
// machine would want to hold at once), and the credits file beside it, of which only the first
// record counts.
struct BaseOnDisk {
    std::ifstream pgs;
    std::size_t records = 0;
    std::size_t tailBytes = 0;
    std::optional<fs::path> autPath;
    CreditsView credits;
};
bool OpenBase(const fs::path& pgs, BaseOnDisk& base, std::ostream& err) {
    std::error_code ec;
    if (!fs::exists(pgs, ec)) {
        err << pgs.string() << ": no existe\n";
        return false;
    }
    base.pgs.open(pgs, std::ios::binary);
    const std::uintmax_t size = fs::file_size(pgs, ec);
    if (!base.pgs || ec) {
        err << pgs.string() << ": no se puede leer el fichero\n";
        return false;
    }
    base.records = static_cast<std::size_t>(size / kQuestionRecordSize);
    base.tailBytes = static_cast<std::size_t>(size % kQuestionRecordSize);
    base.autPath = CreditsBeside(pgs);
    if (!base.autPath) {
        base.credits = ViewCredits(false, {}, 0);
        return true;
    }
    const auto head = ReadHead(*base.autPath, kBaseCreditsSize);
    if (!head) {
        err << base.autPath->string() << ": no se puede leer el fichero\n";
        return false;
    }
    base.credits = ViewCredits(true, head->bytes, static_cast<std::size_t>(head->size));
    return true;
}

// Every whole record of the base in turn, from the first; false, with the message said, when
// the file cannot be read to its last whole record.
bool ForEachRecord(BaseOnDisk& base, const fs::path& pgs, const std::function<void(const RecordView&)>& each,
                   std::ostream& err) {
    base.pgs.clear();
    base.pgs.seekg(0);
    std::array<std::uint8_t, kQuestionRecordSize> record{};
    for (std::size_t n = 0; n < base.records; ++n) {
        if (!base.pgs.read(reinterpret_cast<char*>(record.data()), kQuestionRecordSize)) {
            err << pgs.string() << ": no se puede leer el fichero tras la pregunta " << n << "\n";
            return false;
        }
        each(ViewRecord(record.data(), static_cast<int>(n + 1)));
    }
    return true;
}

int CheckBaseFile(const fs::path& pgs, std::ostream& out, std::ostream& err) {
    BaseOnDisk base;
    if (!OpenBase(pgs, base, err)) return kRefused;
    const CreditsView& cv = base.credits;
    const std::string file = pgs.string();
    std::size_t invalid = 0;
    const bool broken = base.records == 0 || !cv.fault.empty();
    const std::string credits = base.autPath ? base.autPath->string() : file;
    if (!cv.fault.empty()) out << credits << ": " << cv.fault << "\n";
    for (const std::string& note : cv.notes) out << credits << ": aviso: " << note << "\n";
    if (base.records == 0) out << file << ": la base no tiene ninguna pregunta entera; el juego no la abre\n";
    if (base.records > kMaxQuestionRecords) out << file << ": aviso: " << BeyondTheGame() << "\n";
    if (base.tailBytes > 0)
        out << file << ": aviso: tras la última pregunta " << Plural(base.tailBytes, "byte", "bytes", "queda ", "quedan ")
            << " que el juego nunca lee\n";
    const bool read = ForEachRecord(base, pgs, [&](const RecordView& r) {
        const std::string which = file + ": pregunta " + std::to_string(r.number) + ": ";
        if (!r.valid) {
            ++invalid;
            std::string why;
            for (const std::string& s : r.refusals) why += (why.empty() ? "" : "; ") + s;
            out << which << "el juego la rechaza: " << why << "\n";
        }
        for (const std::string& note : r.notes) out << which << "aviso: " << note << "\n";
    }, err);
    if (!read) return kRefused;
    out << file << ": " << Plural(base.records, "pregunta", "preguntas");
    if (invalid > 0) out << ", " << Plural(invalid, "no válida", "no válidas") << "\n";
    else out << (broken ? "\n" : ", todas válidas\n");
    return invalid > 0 || broken ? kRefused : kDone;
}

}  // namespace

int Create(const fs::path& input, const fs::path& folder, std::ostream& out, std::ostream& err) {
    SourceResult result = BuildFromFile(input);
    // What must be mended first, then what is only worth a look.
    SortFindings(input.string(), result.problems);
    if (!result.base) {
        for (const std::string& p : result.problems) err << p << "\n";
        for (const std::string& w : result.warnings) err << w << "\n";
        err << "zpreguntas: " << Plural(result.problems.size(), "problema", "problemas")
            << "; no se ha escrito nada\n";
        return kRefused;
    }
    for (const std::string& w : result.warnings) err << w << "\n";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        err << "zpreguntas: no se puede usar la carpeta " << folder.string() << "\n";
        return kRefused;
    }
    // The base name passed the game's 8.3 check (letters, digits, underscores), so both files
    // land in `folder` itself.
    const std::string pgs = result.baseName + ".pgs";
    const std::string aut = result.baseName + ".AUT";
    // A base of that name already there is replaced, as the teacher asked; said, with what it held,
    // so that nobody replaces another's base unawares.
    std::string replaced;
    if (const auto old = FileIn(folder, pgs)) {
        const std::uintmax_t size = fs::file_size(*old, ec);
        replaced = " (sustituye a la base que había";
        if (!ec) replaced += ", de " + Plural(static_cast<std::size_t>(size / kQuestionRecordSize), "pregunta", "preguntas");
        replaced += ")";
    }
    std::string error;
    if (!WriteNewFiles(folder, {{pgs, &result.base->questions}, {aut, &result.base->credits}}, error)) {
        err << "zpreguntas: " << error << "\n";
        return kRefused;
    }
    out << (folder / pgs).string() << ": " << Plural(static_cast<std::size_t>(result.base->count), "pregunta", "preguntas")
        << replaced << "\n";
    out << (folder / aut).string() << ": créditos de la base\n";
    return kDone;
}

int Show(const fs::path& pgs, std::ostream& out, std::ostream& err) {
    if (!IsBaseFile(pgs)) {
        err << pgs.string() << ": «ver» lee una base NOMBRE.pgs\n";
        return kBadUsage;
    }
    BaseOnDisk base;
    if (!OpenBase(pgs, base, err)) return kRefused;
    // The heading counts what the records hold, so the base is read twice: once to count, once
    // to list.
    ListingCounts counts;
    counts.tailBytes = base.tailBytes;
    if (!ForEachRecord(base, pgs, [&counts](const RecordView& r) { CountRecord(r, counts); }, err)) return kRefused;
    out << ListingHeading(pgs.filename().string(), base.autPath ? base.autPath->filename().string() : std::string(),
                          counts, base.credits);
    if (!ForEachRecord(base, pgs, [&out](const RecordView& r) { out << RecordAsText(r); }, err)) return kRefused;
    return kDone;
}

int Check(const fs::path& input, std::ostream& out, std::ostream& err) {
    if (IsBaseFile(input)) return CheckBaseFile(input, out, err);
    SourceResult result = BuildFromFile(input);
    // The problems first, in the order of their lines, then the warnings.
    SortFindings(input.string(), result.problems);
    for (const std::string& p : result.problems) out << p << "\n";
    for (const std::string& w : result.warnings) out << w << "\n";
    out << input.string() << ": " << Plural(static_cast<std::size_t>(result.questions), "pregunta", "preguntas");
    const std::string warnings =
        result.warnings.empty() ? std::string() : " y " + Plural(result.warnings.size(), "aviso", "avisos");
    if (result.problems.empty()) {
        out << ", ningún problema" << warnings << "\n";
        return kDone;
    }
    out << "; " << Plural(result.problems.size(), "problema", "problemas") << warnings << "\n";
    return kRefused;
}

int Results(const fs::path& base, bool csv, const std::string& playerFolder, std::ostream& out, std::ostream& err) {
    const ClassResults results = ReadClassResults(base, playerFolder);
    for (const std::string& f : results.faults) err << f << "\n";
    for (const std::string& n : results.notes) err << n << "\n";
    if (!results.rankingFile && !results.hallFile) return kRefused;
    out << (csv ? ResultsCsv(results) : ResultsTable(results));
    return results.faults.empty() ? kDone : kRefused;
}

std::string HelpText(const std::string& templatePath) {
    const std::string where =
        templatePath.empty() ? "share/zantiro/plantilla.csv, en la carpeta donde está instalado el juego (en las "
                               "fuentes,\n  tools/zpreguntas/plantilla.csv)"
                             : templatePath;
    return "zpreguntas: las bases de preguntas de ZANTIRO, para el profesorado.\n"
           "\n"
           "Uso:\n"
           "  zpreguntas crear ENTRADA [CARPETA]\n"
           "      Hace NOMBRE.pgs (las preguntas) y NOMBRE.AUT (los créditos) en CARPETA (si no se\n"
           "      indica, en la carpeta actual) a partir de ENTRADA, que es NOMBRE.txt (texto) o\n"
           "      NOMBRE.csv (hoja de cálculo guardada como «CSV UTF-8»). Si algo está mal no escribe\n"
           "      nada y dice el fichero, la línea (en una hoja, la fila y la columna) y qué hay que\n"
           "      corregir; después vienen los avisos, que no impiden hacer la base. Si en CARPETA\n"
           "      ya hay una base NOMBRE, la sustituye y lo dice.\n"
           "  zpreguntas ver NOMBRE.pgs\n"
           "      Escribe la base (y sus créditos, si está NOMBRE.AUT al lado) en el formato de texto,\n"
           "      para leerla o corregirla: zpreguntas ver NOMBRE.pgs > NOMBRE.txt. Marca con un\n"
           "      comentario las preguntas que el juego rechazaría.\n"
           "  zpreguntas comprobar ENTRADA\n"
           "      Solo comprueba NOMBRE.txt, NOMBRE.csv o NOMBRE.pgs: cuántas preguntas tiene, todos\n"
           "      los problemas y luego los avisos.\n"
           "  zpreguntas resultados NOMBRE [--csv]\n"
           "      Muestra quién ha jugado con la base y con cuántos puntos: su clasificación\n"
           "      (NOMBRE.rec, los diez mejores) y su salón de la fama (NOMBRE.SDF, quienes ganaron\n"
           "      el acertijo final). NOMBRE puede llevar delante su carpeta; si no la lleva, se busca\n"
           "      en la carpeta actual y luego en la del juego instalado (~/.local/share/zantiro).\n"
           "      Con --csv lo escribe como hoja de cálculo CSV (UTF-8, separador ';'):\n"
           "      zpreguntas resultados CIENCIAS --csv > resultados.csv\n"
           "\n"
           "Los límites, que son los del juego:\n"
           "  nombre de la base  de 1 a 8 caracteres, cada uno una letra sin tilde, una cifra o «_»\n"
           "                     (CIENCIAS, HIST_2, REPASO1): el nombre del fichero sin .txt o .csv\n"
           "  preguntas          de 1 a 10000 en una base\n"
           "  título             12 caracteres como mucho; puede faltar\n"
           "  pregunta           en una sola línea P (en la hoja, en una celda); el juego la muestra\n"
           "                     en dos líneas de 35 caracteres partidas entre palabras, así que\n"
           "                     caben unos 65; si no cabe, «comprobar» enseña dónde la parte\n"
           "  respuestas         exactamente 5 en cada pregunta: una correcta y cuatro incorrectas,\n"
           "                     todas distintas, de 30 caracteres como mucho cada una\n"
           "  créditos           @descripcion, @autor, @centro y @fecha, los cuatro, de 35\n"
           "                     caracteres como mucho cada uno\n"
           "\n"
           "Las letras:\n"
           "  La pantalla del juego no tiene las mayúsculas Á, Í, Ó ni Ú: «crear» y «comprobar» las\n"
           "  cambian por A, I, O y U, y lo avisan con el fichero, la línea y la palabra. También\n"
           "  cambian, con un aviso, lo que ponen los procesadores de textos: las comillas “ ” por\n"
           "  « », los apóstrofos ’ por ', las rayas – — por -, los puntos suspensivos … por tres\n"
           "  puntos, el signo € por «euros» y un salto de línea dentro de una celda por un espacio.\n"
           "  Un fichero que no esté en UTF-8 (Windows-1252, ISO-8859-1 o la página de códigos 850\n"
           "  de MS-DOS) se lee igual, con un aviso. Las letras que el juego dibuja son las del\n"
           "  español (ñ, á, é, í, ó, ú, ü, ¿, ¡, ª, º, « »...) y las del teclado inglés; otra\n"
           "  cualquiera (°, ², ½, ë, à) no se admite, porque el juego mostraría un cuadrito.\n"
           "\n"
           "El formato de texto (UTF-8):\n"
           "  # comentario\n"
           "  @descripcion Ciencias naturales      (los cuatro créditos, antes de las preguntas)\n"
           "  @autor Ana Núñez\n"
           "  @centro Colegio San Andrés\n"
           "  @fecha marzo de 2026\n"
           "\n"
           "  T CÉLULA                             (el título, opcional)\n"
           "  P ¿Cuál es la unidad básica de los seres vivos?   (la pregunta, en una línea)\n"
           "  + La célula                          (la correcta)\n"
           "  - El tejido                          (las otras cuatro)\n"
           "  - El órgano\n"
           "  - El aparato\n"
           "  - El sistema\n"
           "  Las preguntas se separan con una línea vacía.\n"
           "\n"
           "La hoja de cálculo (CSV, separador ';' o ','):\n"
           "  @descripcion;Ciencias naturales      (filas de créditos, arriba)\n"
           "  @autor;Ana Núñez\n"
           "  @centro;Colegio San Andrés\n"
           "  @fecha;marzo de 2026\n"
           "  Título;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4\n"
           "  CÉLULA;¿Cuál es la unidad básica de los seres vivos?;La célula;El tejido;...\n"
           "  La fila de cabecera (Título;Pregunta;...) no puede faltar; la columna del título, sí.\n"
           "  Después, una fila por pregunta. Una fila con # al principio de la primera celda y nada\n"
           "  en las demás es un comentario. La respuesta correcta se guarda la primera (el juego\n"
           "  baraja las respuestas).\n"
           "  La plantilla, con estas reglas y dos preguntas de ejemplo, está en\n"
           "  " + where + ":\n"
           "  cópiela con el nombre de la base (p. ej. CIENCIAS.csv) y ábrala con la hoja de cálculo.\n"
           "\n"
           "Salida: 0 si todo fue bien, 1 si la base tiene problemas o un fichero no se pudo leer o\n"
           "escribir, 2 si la orden está mal escrita.\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::string& templatePath) {
    auto usage = [&err] {
        err << "Uso: zpreguntas crear ENTRADA [CARPETA] | ver NOMBRE.pgs | comprobar ENTRADA\n"
               "     zpreguntas resultados NOMBRE [--csv]\n"
               "     zpreguntas --help para la ayuda completa\n";
        return kBadUsage;
    };
    if (args.empty()) return usage();
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "ayuda") {
        out << HelpText(templatePath);
        return kDone;
    }
    if (command == "crear" && (args.size() == 2 || args.size() == 3))
        return Create(args[1], args.size() == 3 ? fs::path(args[2]) : fs::path("."), out, err);
    if (command == "ver" && args.size() == 2) return Show(args[1], out, err);
    if (command == "comprobar" && args.size() == 2) return Check(args[1], out, err);
    if (command == "resultados" && (args.size() == 2 || (args.size() == 3 && args[2] == "--csv"))) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        FolderInputs where;
        where.xdgDataHome = xdg ? xdg : "";
        where.home = home ? home : "";
        return Results(args[1], args.size() == 3, PlayerDataFolder(where), out, err);
    }
    return usage();
}

}  // namespace zt::zpreguntas
