// The switch setting as text, one item per switch ("S1-1 ON"), grouped by
// block: for screen readers, for copying, and on the printed report. The
// words ON and OFF are those printed on the switches, in either language.
export const POSITION = {1: 'ON', 0: 'OFF'};

export function switchText(name, on) {
  return `${name} ${POSITION[on]}`;
}

// names: the 18 switch names in code order; code: 18 characters '0'/'1'.
// Returns one list per block, each named by its block (S1, S2, S3).
export function switchListGroups(names, code, {attribute = 'data-switch'} = {}) {
  const groups = new Map();
  names.forEach((name, p) => {
    const block = name.split('-')[0];
    if (!groups.has(block)) {
      const list = document.createElement('ul');
      list.className = 'switch-group';
      list.setAttribute('aria-label', block);
      groups.set(block, list);
    }
    const item = document.createElement('li');
    item.setAttribute(attribute, name);
    item.dataset.on = code[p];
    item.textContent = switchText(name, code[p]);
    groups.get(block).append(item);
  });
  return [...groups.values()];
}
