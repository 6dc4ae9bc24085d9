// The switch pictures: the board picture that cx7-artwork draws, with the
// 18 slots at the places it exports (switch-slots.json), as SVG so that it
// scales without losing the slots' positions. A switch is shown by filling
// its ON or its OFF half, as the window does.
const SVG = 'http://www.w3.org/2000/svg';

function element(name, attributes = {}) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
  return e;
}

function rect([left, top, right, bottom], [dx, dy], className) {
  return element('rect', {
    x: left + dx, y: top + dy, width: right - left, height: bottom - top, class: className,
  });
}

// picture: the slots' geometry; kind: 'screen' or 'print'; attribute: the
// data attribute that names each switch; viewBox: the part shown; role:
// 'img' for a picture to look at, 'group' for one whose switches are tapped.
export function createSwitchPicture(geometry, {kind = 'screen', attribute = 'data-switch', viewBox, label,
                                               role = 'img'}) {
  const picture = geometry[kind];
  const offset = kind === 'print' ? picture.offset : [0, 0];
  const svg = element('svg', {
    viewBox: viewBox ?? `0 0 ${picture.width} ${picture.height}`,
    class: `switches switches-${kind}`,
    role,
  });
  if (label) svg.setAttribute('aria-label', label);
  // Every browser that runs the page shows WebP; the print picture stays a
  // lossless PNG.
  const href = kind === 'screen' ? picture.picture.replace(/\.png$/, '.webp') : picture.picture;
  svg.append(element('image', {href, width: picture.width, height: picture.height, 'aria-hidden': 'true'}));
  const groups = geometry.slots.map((slot) => {
    const g = element('g', {[attribute]: slot.name, class: 'switch'});
    g.append(rect(slot.on, offset, 'half on'), rect(slot.off, offset, 'half off'));
    svg.append(g);
    return g;
  });

  return {
    svg,
    groups,
    // code: 18 characters '0'/'1' in the order S1-1 … S3-3, or null to
    // show every slot empty.
    show(code) {
      groups.forEach((g, p) => {
        if (code) g.setAttribute('data-on', code[p]);
        else g.removeAttribute('data-on');
      });
    },
  };
}

// A larger invisible target around every slot, for tapping a switch; the
// slots lie 8 pixels apart, so the targets do not overlap. Each is a switch
// for screen readers that explore by touch; the keyboard uses the buttons
// beside the picture. Returns the targets in code order.
export function addTapTargets(pictureHandle, geometry, onTap) {
  return geometry.slots.map((slot, p) => {
    const [left, top, right, bottom] = slot.whole;
    const wide = right - left > bottom - top;
    const grow = 1.5;
    const target = element('rect', {
      x: left - (wide ? 0 : grow), y: top - (wide ? grow : 0),
      width: right - left + (wide ? 0 : 2 * grow), height: bottom - top + (wide ? 2 * grow : 0),
      class: 'tap',
      role: 'switch',
      'aria-label': slot.name,
    });
    target.addEventListener('click', () => onTap(p));
    pictureHandle.groups[p].append(target);
    return target;
  });
}

// The three switch blocks drawn large, for a phone: each block as on the
// board (S1 upright with ON to the left, S2 and S3 lying with ON at the
// top), the blocks moved close together. Drawn as vectors from the slots'
// geometry, so that it stays sharp at any size. `attribute` names each
// switch; show(code) sets its position.
const BLOCK_PLACES = {S1: [14, 12], S2: [52, 14], S3: [52, 54]};  // top left of each block, in board pixels
const BLOCK_VIEW = '0 0 96 96';
const BLOCK_PAD = 2;

function blocksOf(slots) {
  const blocks = new Map();
  slots.forEach((slot, p) => {
    const [name, number] = slot.name.split('-');
    if (!blocks.has(name)) blocks.set(name, {name, members: [], box: [Infinity, Infinity, -Infinity, -Infinity]});
    const block = blocks.get(name);
    block.members.push({slot, p, number});
    const [l, t, r, b] = slot.whole;
    block.box = [Math.min(block.box[0], l), Math.min(block.box[1], t), Math.max(block.box[2], r),
                 Math.max(block.box[3], b)];
  });
  return [...blocks.values()];
}

function text(content, attributes) {
  const t = element('text', attributes);
  t.textContent = content;
  return t;
}

// One block: the housing, every slot with its lever half, the numbers on the
// OFF side and "ON" with an arrow on the ON side.
function drawBlock(block, [x, y], attribute) {
  const [left, top, right, bottom] = block.box;
  const shift = [x - left, y - top];
  const g = element('g', {class: 'block'});
  g.append(element('rect', {
    x: x - BLOCK_PAD, y: y - BLOCK_PAD, width: right - left + 2 * BLOCK_PAD, height: bottom - top + 2 * BLOCK_PAD,
    rx: 1.2, class: 'housing',
  }));
  const first = block.members[0].slot;
  const upright = first.on[0] !== first.off[0];  // lever moves sideways: the block stands upright
  const onFirst = upright ? first.on[0] < first.off[0] : first.on[1] < first.off[1];
  for (const {slot, number} of block.members) {
    const s = element('g', {[attribute]: slot.name, class: 'switch'});
    s.append(rect(slot.whole, shift, 'slot'), rect(slot.on, shift, 'half on'), rect(slot.off, shift, 'half off'));
    const [l, t, r, b] = slot.whole;
    const number_ = upright
      ? text(number, {x: (onFirst ? r : l) + shift[0] + (onFirst ? 3.5 : -3.5), y: (t + b) / 2 + shift[1],
                      class: 'number', 'text-anchor': onFirst ? 'start' : 'end'})
      : text(number, {x: (l + r) / 2 + shift[0], y: (onFirst ? b : t) + shift[1] + (onFirst ? 5 : -2),
                      class: 'number', 'text-anchor': 'middle'});
    s.append(number_);
    g.append(s);
  }
  // The name above the block, "ON" and an arrow towards ON beside it.
  g.append(text(block.name, {x: x - BLOCK_PAD, y: y - BLOCK_PAD - 2, class: 'name'}));
  const arrow = upright ? (onFirst ? '←' : '→') : (onFirst ? '↑' : '↓');
  g.append(text(`ON ${arrow}`, {x: right - left + x + BLOCK_PAD, y: y - BLOCK_PAD - 2, class: 'on-mark',
                               'text-anchor': 'end'}));
  return g;
}

export function createSwitchBlocks(geometry, {attribute = 'data-zoom-switch'} = {}) {
  const svg = element('svg', {viewBox: BLOCK_VIEW, class: 'switch-blocks', 'aria-hidden': 'true'});
  const groups = new Array(geometry.slots.length);
  for (const block of blocksOf(geometry.slots)) {
    svg.append(drawBlock(block, BLOCK_PLACES[block.name] ?? [0, 0], attribute));
    for (const {p} of block.members) groups[p] = svg.querySelector(`[${attribute}="${geometry.slots[p].name}"]`);
  }
  return {
    svg,
    groups,
    show(code) {
      groups.forEach((g, p) => {
        if (code) g.setAttribute('data-on', code[p]);
        else g.removeAttribute('data-on');
      });
    },
  };
}
