// Engine input/output benchmark: writes and reads a 100,000 × 10 sheet (numbers, item codes
// as text with leading zeros, Chinese names) as .xls and .xlsx, and measures python3-xlwt
// writing and python3-xlrd reading the same sheet for comparison.
//
// Each measurement runs in a fresh child process, so its peak memory (getrusage of the
// child) is its own and nothing is warm from an earlier one; it runs several times and the
// median is shown, since a virtual machine's timings scatter. Usage:
// bench_engine_io [rows] [work folder] [runs]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/formats/workbook_files.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"

namespace {

namespace fs = std::filesystem;
using spreadsheet::CellValue;
using spreadsheet::FileFormat;
using spreadsheet::WorkbookModel;

constexpr int kColumns = 10;
// An .xls sheet holds 65536 rows, so the .xls files (ours and python's) spread the rows over
// sheets of this many rows each; the .xlsx file keeps them on one sheet.
constexpr int kXlsRowsPerSheet = 50000;

WorkbookModel makeSheet(int rows, FileFormat format) {
  WorkbookModel book(format);
  const int perSheet = format == FileFormat::Xls ? kXlsRowsPerSheet : rows;
  const char* headers[kColumns] = {"行号",     "货号",     "品名",     "规格",       "单位",
                                   "初盘数量", "复盘数量", "财务抽盘", "初复盘差异", "零售价"};
  char code[16];
  spreadsheet::SheetModel* sheet = nullptr;
  for (int i = 0; i < rows; ++i) {
    if (i % perSheet == 0) {
      sheet = &book.addSheet("Sheet" + std::to_string(i / perSheet + 1));
      for (int c = 0; c < kColumns; ++c) sheet->setValue(1, c + 1, CellValue::text(headers[c]));
    }
    const int r = i % perSheet + 2;
    std::snprintf(code, sizeof code, "%08d", i * 7 % 10000000);
    sheet->setValue(r, 1, CellValue::number(i));
    sheet->setValue(r, 2, CellValue::text(code));
    sheet->setValue(r, 3, CellValue::text("商品名称" + std::to_string(i % 5000)));
    sheet->setValue(
        r, 4, CellValue::text(std::to_string(i % 50 + 1) + "g*" + std::to_string(i % 12 + 1)));
    sheet->setValue(r, 5, CellValue::text(i % 3 ? "个" : "瓶"));
    for (int c = 6; c <= kColumns; ++c) {
      sheet->setValue(r, c, CellValue::number((i * c % 997) / 4.0));
    }
  }
  return book;
}

struct Measured {
  bool ok = false;
  double seconds = 0;
  long peakKiB = 0;
  std::string note;
  double fastest = 0;
};

double timed(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
    throw std::runtime_error("cannot write " + file.string());
  }
  std::fclose(out);
}

// One measured piece of work, run in a process of its own; the seconds it took.
double runTask(const std::string& task, int rows, const fs::path& file) {
  const FileFormat format = file.extension() == ".xls" ? FileFormat::Xls : FileFormat::Xlsx;
  if (task == "idle") return 0;
  if (task == "build") return timed([&] { makeSheet(rows, FileFormat::Xls); });
  if (task == "write") {
    // The engine making the file, as python3-xlwt's save does.
    const WorkbookModel book = makeSheet(rows, format);
    return timed([&] {
      if (format == FileFormat::Xls) {
        writeFile(file, spreadsheet::xls::writeXls(book));
      } else {
        spreadsheet::xlsx::writeXlsx(book, file, file.string());
      }
    });
  }
  if (task == "save") {
    // The same through the program's atomic replace, which waits for the disk (fsync).
    const WorkbookModel book = makeSheet(rows, format);
    return timed([&] { spreadsheet::saveWorkbookFile(book, format, file, file.string()); });
  }
  if (task == "read") {
    return timed([&] {
      const WorkbookModel book = spreadsheet::openWorkbookFile(file, file.string());
      long dataRows = 0;
      for (int i = 0; i < book.sheetCount(); ++i) dataRows += book.sheet(i).lastRow() - 1;
      if (dataRows != rows) throw std::runtime_error("rows lost on reading");
    });
  }
  throw std::runtime_error("unknown task " + task);
}

// The child's side: runs the task and reports "ok SECONDS" or "error CAUSE" on stdout.
int taskMain(const std::string& task, int rows, const fs::path& file) {
  try {
    std::printf("ok %.9f", runTask(task, rows, file));
  } catch (const platform::Error& e) {
    std::printf("error %s", e.description().c_str());
  } catch (const std::exception& e) {
    std::printf("error %s", e.what());
  }
  return 0;
}

// Runs a task in a fresh process (this program started anew, not a fork: a forked child
// pays for copying its parent's pages on write) and reads its report and peak memory.
Measured inChild(const std::string& task, int rows, const fs::path& file) {
  int fds[2];
  if (pipe(fds) != 0) return {false, 0, 0, "pipe failed"};
  const std::string rowText = std::to_string(rows);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    execl("/proc/self/exe", "bench_engine_io", "--task", task.c_str(), rowText.c_str(),
          file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string message;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) message.append(buf, n);
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  Measured m;
  m.peakKiB = usage.ru_maxrss;
  if (message.rfind("ok ", 0) == 0) {
    m.ok = true;
    m.seconds = std::stod(message.substr(3));
  } else {
    m.note = message.empty() ? "the child process failed" : message.substr(6);
  }
  return m;
}

int runs = 5;

// The median time and peak memory of `runs` fresh children, and the fastest time.
Measured repeated(const std::string& task, int rows, const fs::path& file) {
  ::sync();  // the disk's writing of earlier files is not measured with this task
  std::vector<Measured> all;
  for (int i = 0; i < runs; ++i) {
    all.push_back(inChild(task, rows, file));
    if (!all.back().ok) return all.back();
  }
  std::sort(all.begin(), all.end(),
            [](const Measured& a, const Measured& b) { return a.seconds < b.seconds; });
  Measured median = all[all.size() / 2];
  median.fastest = all.front().seconds;
  std::vector<long> peaks;
  for (const Measured& m : all) peaks.push_back(m.peakKiB);
  std::sort(peaks.begin(), peaks.end());
  median.peakKiB = peaks[peaks.size() / 2];
  return median;
}

// `target`: the cells per second aimed at, 0 for none.
void report(const char* what, const Measured& m, long cells, long baselineKiB, double target = 0) {
  if (!m.ok) {
    std::printf("%-30s failed: %s\n", what, m.note.c_str());
    return;
  }
  const double bytesPerCell = (m.peakKiB - baselineKiB) * 1024.0 / cells;
  std::printf("%-30s %8.3f s %7.1f M cells/s", what, m.seconds, cells / m.seconds / 1e6);
  if (m.fastest > 0) std::printf(" (fastest %5.1f M)", cells / m.fastest / 1e6);
  if (target > 0) std::printf("  target %2.0f M", target / 1e6);
  std::printf("  peak %6.1f MiB, %3.0f bytes per cell\n", m.peakKiB / 1024.0, bytesPerCell);
}

// Runs a Python script as a whole process and measures it (its own peak memory).
Measured python(const std::string& script) {
  Measured m;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/usr/bin/python3", "python3", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakKiB = usage.ru_maxrss;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!m.ok) m.note = "python3 failed (are python3-xlwt and python3-xlrd installed?)";
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--task") {
    return taskMain(argv[2], std::atoi(argv[3]), argv[4]);
  }
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "stw-bench";
  if (argc > 3) runs = std::max(1, std::atoi(argv[3]));
  fs::create_directories(folder);
  const long cells = static_cast<long>(rows) * kColumns;
  std::printf("sheet: %d rows × %d columns = %ld cells; files in %s\n", rows, kColumns, cells,
              folder.c_str());

  std::printf("median of %d fresh processes each; peak memory above an idle process\n", runs);

  const Measured idle = inChild("idle", rows, folder / "none.xls");
  const Measured build = repeated("build", rows, folder / "none.xls");
  report("build in memory", build, cells, idle.peakKiB);

  for (const char* extension : {".xls", ".xlsx"}) {
    const bool xls = std::string(extension) == ".xls";
    const fs::path file = folder / (std::string("bench") + extension);
    fs::remove(file);
    const Measured written = repeated("write", rows, file);
    report(xls ? "write .xls (ours)" : "write .xlsx (ours)", written, cells, build.peakKiB,
           xls ? 20e6 : 0);
    if (!written.ok) continue;
    report(xls ? "read .xls (ours)" : "read .xlsx (ours)", repeated("read", rows, file), cells,
           idle.peakKiB, xls ? 40e6 : 5e6);
    report(xls ? "save .xls (ours, to disk)" : "save .xlsx (ours, to disk)",
           repeated("save", rows, file), cells, build.peakKiB);
  }

  const fs::path pyFile = folder / "bench_xlwt.xls";
  const std::string write =
      "import xlwt\n"
      "wb = xlwt.Workbook(encoding='utf-8')\n"
      "h = "
      "['行号','货号','品名','规格','单位','初盘数量','复盘数量','财务抽盘','初复盘差异','零售价']"
      "\n"
      "for i in range(" +
      std::to_string(rows) +
      "):\n"
      "    if i % " +
      std::to_string(kXlsRowsPerSheet) +
      " == 0:\n"
      "        ws = wb.add_sheet('Sheet%d' % (i // " +
      std::to_string(kXlsRowsPerSheet) +
      " + 1))\n"
      "        for c, t in enumerate(h): ws.write(0, c, t)\n"
      "    r = i % " +
      std::to_string(kXlsRowsPerSheet) +
      " + 1\n"
      "    ws.write(r, 0, i); ws.write(r, 1, '%08d' % (i * 7 % 10000000))\n"
      "    ws.write(r, 2, '商品名称%d' % (i % 5000)); ws.write(r, 3, '%dg*%d' % (i % 50 + 1, i % "
      "12 + 1))\n"
      "    ws.write(r, 4, '个' if i % 3 else '瓶')\n"
      "    for c in range(6, 11): ws.write(r, c - 1, (i * c % 997) / 4.0)\n"
      "wb.save('" +
      pyFile.string() + "')\n";
  report("write .xls (python3-xlwt)", python(write), cells, idle.peakKiB);
  const std::string readPy =
      "import xlrd\n"
      "b = xlrd.open_workbook('" +
      pyFile.string() +
      "')\n"
      "n = sum(1 for s in b.sheets() for r in range(s.nrows) for v in s.row_values(r))\n";
  report("read .xls (python3-xlrd)", python(readPy), cells, idle.peakKiB);
  std::printf(
      "python figures are whole processes, interpreter start included; .xls files hold %d"
      " rows per sheet.\n",
      kXlsRowsPerSheet);
  return 0;
}
