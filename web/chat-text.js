// A message as a chat takes it, copied as the calculator and the team page both copy theirs.

// The box's lines joined with CR LF, as a chat expects them; a text box keeps only LF.
export function chatText(box) {
  return box.value.replaceAll("\0", "").split("\n").join("\r\n");
}

// Where the Clipboard API is refused, the copy command still takes exactly this text.
function copyWithCommand(text) {
  const fill = (event) => {
    event.clipboardData.setData("text/plain", text);
    event.preventDefault();
  };
  document.addEventListener("copy", fill);
  try {
    return document.execCommand("copy");
  } finally {
    document.removeEventListener("copy", fill);
  }
}

// Resolves to whether the text was copied.
export async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return copyWithCommand(text);
  }
}
