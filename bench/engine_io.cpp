// Engine input/output benchmark: writes and reads a 100,000 × 10 sheet (numbers, item codes
// as text with leading zeros, Chinese names) as .xls and .xlsx, and measures python3-xlwt
// writing and python3-xlrd reading the same sheet for comparison.
//
// Each measurement runs in a child process, so its peak memory (getrusage of the child) is
// its own. Usage: bench_engine_io [rows] [work folder]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/error.h"
#include "platform/spreadsheet/workbook_files.h"

namespace {

namespace fs = std::filesystem;
using spreadsheet::CellValue;
using spreadsheet::FileFormat;
using spreadsheet::Workbook;

constexpr int kColumns = 10;
// An .xls sheet holds 65536 rows, so the .xls files (ours and python's) spread the rows over
// sheets of this many rows each; the .xlsx file keeps them on one sheet.
constexpr int kXlsRowsPerSheet = 50000;

Workbook makeSheet(int rows, FileFormat format) {
  Workbook book(format);
  const int perSheet = format == FileFormat::Xls ? kXlsRowsPerSheet : rows;
  const char* headers[kColumns] = {"行号",     "货号",     "品名",     "规格",       "单位",
                                   "初盘数量", "复盘数量", "财务抽盘", "初复盘差异", "零售价"};
  char code[16];
  spreadsheet::Worksheet* sheet = nullptr;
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
};

// Runs `work` in a child; the child reports its own timing (or an error) through a pipe.
Measured inChild(const std::function<double()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {false, 0, 0, "pipe failed"};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string message;
    try {
      message = "ok " + std::to_string(work());
    } catch (const platform::Error& e) {
      message = "error " + e.description();
    } catch (const std::exception& e) {
      message = std::string("error ") + e.what();
    }
    (void)!write(fds[1], message.data(), message.size());
    _exit(0);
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

double timed(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* what, const Measured& m, long cells, long baselineKiB) {
  if (!m.ok) {
    std::printf("%-28s not available yet: %s\n", what, m.note.c_str());
    return;
  }
  const double bytesPerCell = (m.peakKiB - baselineKiB) * 1024.0 / cells;
  std::printf(
      "%-28s %8.3f s  %12.0f cells/s  peak %7.1f MiB  (%.0f bytes per cell above an idle "
      "process)\n",
      what, m.seconds, cells / m.seconds, m.peakKiB / 1024.0, bytesPerCell);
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
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "stw-bench";
  fs::create_directories(folder);
  const long cells = static_cast<long>(rows) * kColumns;
  std::printf("sheet: %d rows × %d columns = %ld cells; files in %s\n", rows, kColumns, cells,
              folder.c_str());

  const Measured idle = inChild([] { return 0.0; });
  const Measured build = inChild([&] { return timed([&] { makeSheet(rows, FileFormat::Xls); }); });
  report("build in memory", build, cells, idle.peakKiB);

  for (const auto format : {FileFormat::Xls, FileFormat::Xlsx}) {
    const bool xls = format == FileFormat::Xls;
    const fs::path file = folder / (xls ? "bench.xls" : "bench.xlsx");
    fs::remove(file);
    const Measured written = inChild([&] {
      const Workbook book = makeSheet(rows, format);
      return timed([&] { spreadsheet::saveWorkbookFile(book, format, file, file.string()); });
    });
    report(xls ? "write .xls (ours)" : "write .xlsx (ours)", written, cells, build.peakKiB);
    if (!written.ok) continue;
    const Measured readBack = inChild([&] {
      return timed([&] {
        const Workbook book = spreadsheet::openWorkbookFile(file, file.string());
        long dataRows = 0;
        for (int i = 0; i < book.sheetCount(); ++i) dataRows += book.sheet(i).lastRow() - 1;
        if (dataRows != rows) throw std::runtime_error("rows lost on reading");
      });
    });
    report(xls ? "read .xls (ours)" : "read .xlsx (ours)", readBack, cells, idle.peakKiB);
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
