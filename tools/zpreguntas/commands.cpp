// The teacher's commands on one question base.
#include "zpreguntas/commands.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <system_error>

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

struct OutputFile {
    std::string name;
    const std::vector<std::uint8_t>* bytes;
};

// Writes each file through a temporary name beside it and only then puts them in place, so that
// a base is either the old one or the whole new one.
bool WriteFiles(const fs::path& folder, const std::vector<OutputFile>& files, std::ostream& err) {
    std::error_code ec;
    for (const OutputFile& file : files) {
        const fs::path part = folder / (file.name + ".part");
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes->data()), static_cast<std::streamsize>(file.bytes->size()));
        out.close();
        if (!out) {
            err << "zpreguntas: no se puede escribir " << part.string() << "\n";
            for (const OutputFile& f : files) fs::remove(folder / (f.name + ".part"), ec);
            return false;
        }
    }
    for (const OutputFile& file : files) {
        fs::rename(folder / (file.name + ".part"), folder / file.name, ec);
        if (ec) {
            err << "zpreguntas: no se puede escribir " << (folder / file.name).string() << ": " << ec.message() << "\n";
            for (const OutputFile& f : files) fs::remove(folder / (f.name + ".part"), ec);
            return false;
        }
    }
    return true;
}

bool IsBaseFile(const fs::path& path) { return Lower(path.extension().string()) == ".pgs"; }

// A base and, when one lies beside it, its credits file, read whole; false (with the message
// said) when either cannot be read.
struct BaseFiles {
    FileBytes pgs;
    std::optional<fs::path> autPath;
    std::optional<FileBytes> aut;
};
bool ReadBaseFiles(const fs::path& pgs, BaseFiles& files, std::ostream& err) {
    auto bytes = ReadBytes(pgs);
    if (!bytes) {
        err << pgs.string() << ": no se puede leer el fichero\n";
        return false;
    }
    files.pgs = std::move(*bytes);
    files.autPath = CreditsBeside(pgs);
    if (files.autPath) {
        files.aut = ReadBytes(*files.autPath);
        if (!files.aut) {
            err << files.autPath->string() << ": no se puede leer el fichero\n";
            return false;
        }
    }
    return true;
}

int CheckBaseFile(const fs::path& pgs, std::ostream& out, std::ostream& err) {
    BaseFiles files;
    if (!ReadBaseFiles(pgs, files, err)) return kRefused;
    const FileBytes* bytes = &files.pgs;
    const std::optional<fs::path>& autPath = files.autPath;
    const std::optional<FileBytes>& aut = files.aut;
    const BaseView view = ViewBase(*bytes, aut);
    const std::string file = pgs.string();
    std::size_t invalid = 0;
    const bool broken = view.records.empty() || !view.credits.fault.empty();
    const std::string credits = autPath ? autPath->string() : file;
    if (!view.credits.fault.empty()) out << credits << ": " << view.credits.fault << "\n";
    for (const std::string& note : view.credits.notes) out << credits << ": aviso: " << note << "\n";
    if (view.records.empty()) out << file << ": la base no tiene ninguna pregunta entera; el juego no la abre\n";
    if (view.tailBytes > 0)
        out << file << ": aviso: tras la última pregunta " << Plural(view.tailBytes, "byte", "bytes", "queda ", "quedan ")
            << " que el juego nunca lee\n";
    for (const RecordView& r : view.records) {
        const std::string which = file + ": pregunta " + std::to_string(r.number) + ": ";
        if (!r.valid) {
            ++invalid;
            std::string why;
            for (const std::string& s : r.refusals) why += (why.empty() ? "" : "; ") + s;
            out << which << "el juego la rechaza: " << why << "\n";
        }
        for (const std::string& note : r.notes) out << which << "aviso: " << note << "\n";
    }
    out << file << ": " << Plural(view.records.size(), "pregunta", "preguntas");
    if (invalid > 0) out << ", " << Plural(invalid, "no válida", "no válidas") << "\n";
    else out << (broken ? "\n" : ", todas válidas\n");
    return invalid > 0 || broken ? kRefused : kDone;
}

}  // namespace

int Create(const fs::path& input, const fs::path& folder, std::ostream& out, std::ostream& err) {
    SourceResult result = BuildFromFile(input);
    for (const std::string& w : result.warnings) err << w << "\n";
    if (!result.base) {
        for (const std::string& p : result.problems) err << p << "\n";
        err << "zpreguntas: " << Plural(result.problems.size(), "problema", "problemas")
            << "; no se ha escrito nada\n";
        return kRefused;
    }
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
    if (!WriteFiles(folder, {{pgs, &result.base->questions}, {aut, &result.base->credits}}, err)) return kRefused;
    out << (folder / pgs).string() << ": " << Plural(static_cast<std::size_t>(result.base->count), "pregunta", "preguntas")
        << "\n";
    out << (folder / aut).string() << ": créditos de la base\n";
    return kDone;
}

int Show(const fs::path& pgs, std::ostream& out, std::ostream& err) {
    if (!IsBaseFile(pgs)) {
        err << pgs.string() << ": «ver» lee una base NOMBRE.pgs\n";
        return kBadUsage;
    }
    BaseFiles files;
    if (!ReadBaseFiles(pgs, files, err)) return kRefused;
    const FileBytes* bytes = &files.pgs;
    const std::optional<fs::path>& autPath = files.autPath;
    const std::optional<FileBytes>& aut = files.aut;
    out << BaseAsText(pgs.filename().string(), autPath ? autPath->filename().string() : std::string(),
                      ViewBase(*bytes, aut));
    return kDone;
}

int Check(const fs::path& input, std::ostream& out, std::ostream& err) {
    if (IsBaseFile(input)) return CheckBaseFile(input, out, err);
    SourceResult result = BuildFromFile(input);
    // Problems and warnings in the order of their lines.
    std::vector<std::string> findings = result.problems;
    findings.insert(findings.end(), result.warnings.begin(), result.warnings.end());
    SortFindings(input.string(), findings);
    for (const std::string& f : findings) out << f << "\n";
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

std::string HelpText() {
    return "zpreguntas: las bases de preguntas de ZANTIRO, para el profesorado.\n"
           "\n"
           "Uso:\n"
           "  zpreguntas crear ENTRADA [CARPETA]\n"
           "      Hace NOMBRE.pgs (las preguntas) y NOMBRE.AUT (los créditos) en CARPETA (si no se\n"
           "      indica, en la carpeta actual) a partir de ENTRADA, que es NOMBRE.txt (texto) o\n"
           "      NOMBRE.csv (hoja de cálculo guardada como CSV UTF-8). NOMBRE tiene de 1 a 8 letras\n"
           "      sin acentos, cifras o «_». Si algo está mal no escribe nada y dice el fichero, la\n"
           "      línea y qué hay que corregir.\n"
           "  zpreguntas ver NOMBRE.pgs\n"
           "      Escribe la base (y sus créditos, si está NOMBRE.AUT al lado) en el formato de texto,\n"
           "      para leerla o corregirla: zpreguntas ver NOMBRE.pgs > NOMBRE.txt. Marca con un\n"
           "      comentario las preguntas que el juego rechazaría.\n"
           "  zpreguntas comprobar ENTRADA\n"
           "      Solo comprueba NOMBRE.txt, NOMBRE.csv o NOMBRE.pgs: cuántas preguntas tiene y todos\n"
           "      los problemas.\n"
           "  zpreguntas resultados NOMBRE [--csv]\n"
           "      Muestra quién ha jugado con la base y con cuántos puntos: su clasificación\n"
           "      (NOMBRE.rec, los diez mejores) y su salón de la fama (NOMBRE.SDF, quienes ganaron\n"
           "      el acertijo final). NOMBRE puede llevar delante su carpeta; si no la lleva, se busca\n"
           "      en la carpeta actual y luego en la del juego instalado (~/.local/share/zantiro).\n"
           "      Con --csv lo escribe como hoja de cálculo CSV (UTF-8, separador ';'):\n"
           "      zpreguntas resultados CIENCIAS --csv > resultados.csv\n"
           "\n"
           "La pantalla del juego no tiene las mayúsculas Á, Í, Ó ni Ú: «crear» y «comprobar» las\n"
           "cambian por A, I, O y U, y lo avisan con el fichero, la línea y la palabra.\n"
           "\n"
           "El formato de texto (UTF-8):\n"
           "  # comentario\n"
           "  @descripcion Ciencias naturales      (los cuatro créditos, antes de las preguntas,\n"
           "  @autor Ana Núñez                       de 35 caracteres como mucho)\n"
           "  @centro Colegio Ártico\n"
           "  @fecha marzo de 2026\n"
           "\n"
           "  T CÉLULA                             (título, opcional, 12 caracteres como mucho)\n"
           "  P ¿Cuál es la unidad básica de los seres vivos?   (dos líneas de 35 caracteres)\n"
           "  + La célula                          (la correcta; exactamente una)\n"
           "  - El tejido                          (las otras cuatro; 30 caracteres como mucho)\n"
           "  - El órgano\n"
           "  - El aparato\n"
           "  - El sistema\n"
           "  Las preguntas se separan con una línea vacía.\n"
           "\n"
           "La hoja de cálculo (CSV, separador ';' o ','):\n"
           "  @descripcion;Ciencias naturales      (filas de créditos, arriba)\n"
           "  @autor;Ana Núñez\n"
           "  @centro;Colegio Ártico\n"
           "  @fecha;marzo de 2026\n"
           "  Título;Pregunta;Correcta;Incorrecta 1;Incorrecta 2;Incorrecta 3;Incorrecta 4\n"
           "  CÉLULA;¿Cuál es la unidad básica de los seres vivos?;La célula;El tejido;...\n"
           "  Una fila por pregunta; la columna del título puede faltar. La respuesta correcta se\n"
           "  guarda la primera (el juego baraja las respuestas). Hay una plantilla en las fuentes,\n"
           "  tools/zpreguntas/plantilla.csv: cópiela con el nombre de la base (p. ej. CIENCIAS.csv).\n"
           "\n"
           "Salida: 0 si todo fue bien, 1 si la base tiene problemas o un fichero no se pudo leer o\n"
           "escribir, 2 si la orden está mal escrita.\n";
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto usage = [&err] {
        err << "Uso: zpreguntas crear ENTRADA [CARPETA] | ver NOMBRE.pgs | comprobar ENTRADA\n"
               "     zpreguntas resultados NOMBRE [--csv]\n"
               "     zpreguntas --help para la ayuda completa\n";
        return kBadUsage;
    };
    if (args.empty()) return usage();
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "ayuda") {
        out << HelpText();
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
