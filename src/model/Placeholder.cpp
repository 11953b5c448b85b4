// replaced by the toolkit
