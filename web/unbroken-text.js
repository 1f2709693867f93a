// A run of thousands of characters without a space (a pasted text) would take the browser
// seconds to wrap: a box holding one is shown unwrapped (see style.css).
export const holdsUnbrokenRun = (text) => /\S{2000}/u.test(text);

export const markUnbroken = (box, text = box.value) =>
  box.classList.toggle("unbroken", holdsUnbrokenRun(text));
