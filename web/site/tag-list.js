// The tag list in the page: a plant's list opened from a CSV file (read by
// the core, as cx7 --tags reads it) or from an .xlsx/.ods workbook (its
// first sheet read here, its rows handed to the same reader), every row with
// its switches and status as the core evaluates it; the results downloaded
// as CSV (the bytes cx7 --tags --csv writes) or as an .xlsx, and printed:
// an index, then the report page of every tag that can be set.
import {fillReportPage} from './report.js';
import {WEB_TEXTS} from './web-texts.js';
import {readWorkbook, looksLikeWorkbook, writeXlsx, WorkbookRefusal} from './workbook.js';

const $ = (id) => document.getElementById(id);
// The most of a file that is read: more makes it no tag list (the core
// says so, with its own limit).
const MAX_BYTES = (64 << 20) + 1;
const COLUMNS = ['TxtColLine', 'TxtColTag', 'TxtColDescription', 'TxtColInput', 'TxtColOutput', 'TxtColSwitches',
                 'TxtColSteps', 'TxtColStatus'];

function fill(text, values) {
  return text.replace(/%([A-Z])/g, (all, key) => (key in values ? String(values[key]) : all));
}

// A menu caption without its Alt mark.
function caption(text) {
  return text.replace(/&&|&/g, (m) => (m === '&&' ? '&' : ''));
}

function td(text, className) {
  const cell = document.createElement('td');
  cell.textContent = text;
  if (className) cell.className = className;
  return cell;
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

export class TagListView {
  // take(row): takes a row ({tag, input}, the row's object of cx7 --tags
  // --json) into the main page; settings(): the run's lang, bandwidth and
  // decimal separator; startProject({file, sheet}): a new project of the
  // list just read.
  constructor(cx7, geometry, {take, settings, startProject}) {
    this.cx7 = cx7;
    this.geometry = geometry;
    this.take = take;
    this.settings = settings;
    this.startProject = startProject;
    this.table = null;
    this.wire();
  }

  wire() {
    $('TagListFind').addEventListener('input', () => this.render());
    $('TagListProblemsOnly').addEventListener('change', () => this.render());
    $('TagListCsv').addEventListener('click', () => this.downloadCsv());
    $('TagListXlsx').addEventListener('click', () => this.downloadXlsx());
    $('TagListPrint').addEventListener('click', () => this.printAll());
    $('TagListToProject').addEventListener('click', () => this.startProject({file: this.file.name, sheet: this.sheet}));
    $('TagRows').addEventListener('dblclick', (e) => {
      const tr = e.target.closest('tr[data-index]');
      if (tr) this.takeRow(Number(tr.dataset.index));
    });
    window.addEventListener('afterprint', () => document.body.classList.remove('printing-tags'));
  }

  show(lang) {
    if (this.lang !== lang) {
      this.lang = lang;
      this.applyLanguage();
      if (this.file) this.open(this.file);  // the statuses and messages are in the list's language
    }
    if (!this.table) $('TagListFile').focus();  // the keyboard starts at Open
  }

  applyLanguage() {
    const t = this.cx7.tagsTexts(this.lang);
    const w = WEB_TEXTS[this.lang];
    this.texts = t;
    $('TagListTitle').textContent = this.file ? fill(t.TxtTagListWindowTitle, {F: this.file.name}) : w.tagList;
    $('TagListFileLabel').textContent = w.openTagList;
    $('TagListHint').textContent = w.tagListHint;
    $('TagListFindLabel').textContent = caption(t.TxtTagListFilterLabel);
    $('TagListFind').placeholder = t.TxtTagListFilterHint;
    $('TagListProblemsOnlyLabel').textContent = caption(t.TxtTagListProblemsOnly);
    $('TagListCsv').textContent = w.downloadCsv;
    $('TagListXlsx').textContent = w.downloadXlsx;
    $('TagListPrint').textContent = caption(t.TxtPrintAll);
    $('TagListToProject').textContent = w.startProject;
    document.querySelectorAll('#TagTable thead th').forEach((th, i) => {
      th.textContent = t[COLUMNS[i]];
    });
  }

  // Reads the file and shows its table, or says why it is no tag list; a
  // list shown before stays until another is read.
  async open(file) {
    const w = WEB_TEXTS[this.lang];
    $('TagListProblem').hidden = true;
    $('TagListSummary').textContent = w.readingList;
    let table;
    let sheetName = '';
    try {
      const bytes = new Uint8Array(await file.slice(0, MAX_BYTES).arrayBuffer());
      if (looksLikeWorkbook(bytes) && bytes.length < MAX_BYTES) {
        const sheet = readWorkbook(bytes);
        table = this.cx7.readTagRows(sheet.rows, this.settings());
        sheetName = sheet.sheet;
        this.format = 'workbook';
      } else {
        table = this.cx7.readTagList(bytes, this.settings());
        this.format = 'csv';
      }
    } catch (e) {
      table = {problem: 'workbook', message: e instanceof WorkbookRefusal ? fill(w[e.reason], e.values) : e.message};
    }
    if (table.problem !== 'none') {
      this.refused(file, table.message);
      return;
    }
    this.file = file;
    this.sheet = sheetName;
    this.table = table;
    this.applyLanguage();
    $('TagListBody').hidden = false;
    this.render();
  }

  refused(file, reason) {
    const text = fill(this.texts.TxtTagListNotOpened, {F: file.name, R: reason});
    $('TagListProblem').textContent = text;
    $('TagListProblem').hidden = false;
    $('TagListSummary').textContent = '';
    if (!this.table) $('TagListBody').hidden = true;
  }

  // The rows that Find and "Only rows with a problem" let through.
  shownRows() {
    const find = $('TagListFind').value.trim().toLocaleLowerCase();
    const problemsOnly = $('TagListProblemsOnly').checked;
    return this.table.rows.map((row, index) => ({row, index})).filter(({row}) => {
      if (problemsOnly && row.status === 'ok') return false;
      if (!find) return true;
      return [row.tag, row.description, row.input, row.output, row.groups, row.statusText, row.message]
        .some((text) => text.toLocaleLowerCase().includes(find));
    });
  }

  render() {
    const w = WEB_TEXTS[this.lang];
    const shown = this.shownRows();
    $('TagRows').replaceChildren(...shown.map(({row, index}) => {
      const tr = document.createElement('tr');
      tr.dataset.index = String(index);
      tr.dataset.tag = row.tag;
      tr.dataset.switches = row.switches ?? '';
      tr.dataset.status = row.status;
      const tag = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'take';
      button.textContent = row.tag || '–';
      button.setAttribute('aria-label', w.take.replace('%1', row.tag));
      button.disabled = !row.calculated;
      button.addEventListener('click', () => this.takeRow(index));
      tag.append(button);
      const status = td(row.message ? `${row.statusText}: ${row.message}` : row.statusText, 'status');
      status.title = status.textContent;  // cut to the column's width
      tr.append(td(String(row.line), 'line'), tag, td(row.description), td(row.input), td(row.output),
                td(row.groups, 'code'), td(row.adjust), status);
      return tr;
    }));
    const total = this.table.rows.length;
    const shownText = fill(total === 1 ? this.texts.TxtTagListShownOfOne : this.texts.TxtTagListShown,
                           {N: shown.length, M: total});
    $('TagListSummary').textContent = `${this.table.summary} ${shownText}`;
  }

  takeRow(index) {
    if (!this.table.rows[index]?.calculated) return;
    this.take(this.cx7.tagRow(index));
  }

  resultsName(extension) {
    const stem = this.file.name.replace(/\.[^.]*$/, '');
    return `${stem}${this.texts.TxtResultsFileSuffix}.${extension}`;
  }

  // Errors of the core (results too large) are said, never passed over.
  downloadCsv() {
    try {
      download(this.cx7.tagsCsv(), this.resultsName('csv'), 'text/csv');
    } catch (e) {
      this.refusedSave(e);
    }
  }

  downloadXlsx() {
    try {
      const rows = this.cx7.tagsTableCells();
      const header = rows.findIndex((cells) => cells.length > 0 && cells.includes(this.texts.TxtColStatus));
      const bytes = writeXlsx(rows, WEB_TEXTS[this.lang].resultsSheet, header + 1);
      download(bytes, this.resultsName('xlsx'), 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet');
    } catch (e) {
      this.refusedSave(e);
    }
  }

  refusedSave(e) {
    $('TagListProblem').textContent = e.message.replace(/^\w+: /, '');
    $('TagListProblem').hidden = false;
  }

  // The index of every row, then a report page for each tag with a setting.
  printAll() {
    const t = this.texts;
    const texts = this.cx7.texts(this.lang);
    const date = new Date();
    const index = this.indexPage(date);
    const template = $('ReportPage');
    const names = this.geometry.slots.map((slot) => slot.name);
    const pages = [];
    this.table.rows.forEach((row, i) => {
      if (!row.switches) return;
      const json = this.cx7.tagRow(i);
      const page = template.cloneNode(true);
      page.removeAttribute('id');
      page.querySelectorAll('[id]').forEach((e) => e.removeAttribute('id'));
      page.classList.add('tag-page');
      const entries = json.input;
      fillReportPage(page, {texts, note: row.tag, entries, labels: json.labels, switches: json.switches,
                            switchNames: names, date});
      page.querySelector('[data-field="foot"]').textContent = `${t.TxtColTag} ${row.tag}`;
      pages.push(page);
    });
    $('TagReport').replaceChildren(index, ...pages);
    document.body.classList.add('printing-tags');
    window.print();
  }

  indexPage(date) {
    const t = this.texts;
    const page = document.createElement('section');
    page.className = 'tag-index';
    const heading = document.createElement('h1');
    heading.textContent = t.TxtProjectTitle;
    const source = document.createElement('p');
    source.textContent = `${fill(t.TxtProjectSource, {F: this.file.name})} · ${new Intl.DateTimeFormat(undefined,
      {dateStyle: 'short'}).format(date)}`;
    const settable = this.table.rows.filter((row) => row.switches).length;
    const counts = document.createElement('p');
    counts.textContent = fill(this.table.rows.length === 1 ? t.TxtProjectCountsOne : t.TxtProjectCounts,
                              {N: this.table.rows.length, M: settable});
    const table = document.createElement('table');
    const head = document.createElement('tr');
    head.append(...['', ...COLUMNS.filter((key) => key !== 'TxtColSteps')].map((key) => {
      const th = document.createElement('th');
      th.textContent = key ? t[key] : '';
      return th;
    }));
    table.append(head, ...this.table.rows.map((row) => {
      const tr = document.createElement('tr');
      const status = row.message ? `${row.statusText}: ${row.message}` : row.statusText;
      tr.append(td(row.status === 'ok' ? '' : t.TxtProjectProblemMark), td(String(row.line)), td(row.tag),
                td(row.description), td(row.input), td(row.output), td(row.groups, 'code'), td(status));
      return tr;
    }));
    const legend = document.createElement('p');
    legend.textContent = t.TxtProjectProblemLegend;
    page.append(heading, source, counts, table, legend);
    return page;
  }
}
