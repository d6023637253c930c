// Follows the module's loader (vorbin.js, linked with --extern-post-js). The site build bundles the
// loader into the page script, where its `var createVorbin` is a name of that module alone: the
// loader stands on the page's window as well, as a script of its own would, and the page takes it
// from there, where the browser tests can wrap it to watch what passes between page and module.
if (typeof window === 'object') window.createVorbin = createVorbin;
